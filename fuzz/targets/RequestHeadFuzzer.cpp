// The connection layer's reading of a request head on any bytes, as they arrive from a client:
// scanning the bytes in two parts (the first byte says where the first part ends) must find
// what scanning them whole finds, and what it finds must lie within the bytes.
#include "server/net/RequestHead.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const RequestHead whole = RequestHead::Scan(bytes);

    const std::size_t split = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);
    RequestHead parts = RequestHead::Scan(bytes.substr(0, split));
    if (parts.state == RequestHead::State::Incomplete)
        parts = RequestHead::Scan(bytes, RequestHead::ResumePoint(bytes.substr(0, split)));
    if (parts.state != whole.state || parts.headLength != whole.headLength ||
        parts.contentLength != whole.contentLength || parts.expectsContinue != whole.expectsContinue)
        std::abort();

    if (whole.state == RequestHead::State::Complete) {
        if (whole.headLength > bytes.size()) std::abort();
        if (whole.expectsContinue && whole.expectOffset + whole.expectLength > whole.headLength) std::abort();
    }
    return 0;
}
