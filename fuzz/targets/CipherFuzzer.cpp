// The payload cipher on any text: decrypting never fails other than by saying so, and every
// text encrypts to a Base64 text that decrypts back to it. The server's header reader takes
// the same input as a captured "deviceid" header.
#include "app/records/PayloadCodec.h"
#include "app/records/TamblinAES.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view key = TamblinAES::DefaultHeaderKey();

    TamblinAES::AesDecrypt(text, key);
    TamblinAES::Base64Decode(text);
    const PayloadCodec codec{std::string(key)};
    if (const auto deviceId = codec.ReadDeviceId(text)) {
        if (TamblinAES::GenerateKey(*deviceId).size() != 16) std::abort();
    }
    PayloadCodec::DecryptBody(text, "fuzz-device-0001");

    if (const auto sealed = PayloadCodec::EncryptBody(text, "fuzz-device-0001")) {
        const auto plain = PayloadCodec::DecryptBody(*sealed, "fuzz-device-0001");
        if (!plain || *plain != text) std::abort();
    } else if (!text.empty()) {
        std::abort();
    }
    return 0;
}
