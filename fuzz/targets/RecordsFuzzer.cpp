// The records' JSON readers on any text: the first byte picks the record, the rest is the
// text. A record read back from what it wrote must write the same text again, so a reader and
// its writer never disagree about a value they both accept.
#include "app/records/APICategorizedSequin.h"
#include "app/records/APIFeaturedPutties.h"
#include "app/records/APIProfileSequin.h"
#include "app/records/CategoryHolder.h"
#include "app/records/JsonForm.h"
#include "app/records/Profile.h"
#include "app/records/Rating.h"
#include "app/records/SequinJson.h"
#include "app/records/StatsHolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

template <class T>
void RoundTrip(std::string_view text) {
    const auto record = JsonForm::Read<T>(text);
    if (!record) return;
    const std::string written = JsonForm::Write(*record);
    const auto again = JsonForm::Read<T>(written);
    if (!again || JsonForm::Write(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 8) {
    case 0: RoundTrip<SequinJson>(text); break;
    case 1: RoundTrip<CategoryHolder>(text); break;
    case 2: RoundTrip<StatsHolder>(text); break;
    case 3: RoundTrip<Profile>(text); break;
    case 4: RoundTrip<Rating>(text); break;
    case 5: RoundTrip<APIProfileSequin>(text); break;
    case 6: RoundTrip<APIFeaturedPutties>(text); break;
    default: RoundTrip<APICategorizedSequin>(text); break;
    }
    return 0;
}
