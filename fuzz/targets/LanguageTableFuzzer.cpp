// The language table reader on any text: it accepts or says why not, and a table it accepts
// is written back in a form that reads again to the same language and the same items in order.
#include "app/i18n/LocalizationData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto table = LocalizationData::Parse(text, error);
    if (!table) {
        if (error.empty()) std::abort();
        return 0;
    }
    const auto again = LocalizationData::Parse(table->ToJson(), error);
    if (!again || again->Language != table->Language || again->items != table->items) std::abort();
    return 0;
}
