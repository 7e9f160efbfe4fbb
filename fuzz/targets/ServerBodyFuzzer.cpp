// The server's readers of decrypted request bodies on any text, as every endpoint uses them:
// the first byte picks the reader, the rest is the body.
#include "server/api/BodyReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto body = BodyReader::Parse(text);
    if (!body) return 0;
    switch (data[0] % 4) {
    case 0: BodyReader::Design(*body); break;
    case 1: BodyReader::Plays(*body); break;
    case 2: BodyReader::StarRating(*body); break;
    default: BodyReader::Text(*body, "device_name"); break;
    }
    return 0;
}
