#pragma once
// Shared by the network tests of the app: a fixed installation identity and the plain text of
// an encrypted body (under that identity's key).
#include "app/net/APIs.h"
#include "app/records/TamblinAES.h"

#include <optional>
#include <string>

namespace net_tests {

inline constexpr const char* kTestDeviceId = "3f2a9c1e-77b0-4d5e-9a61-0c8e2b4d6f10";

inline APIsConfig TestConfig(const std::string& url = "http://127.0.0.1:9/base") {
    APIsConfig c;
    c.url = url;
    c.deviceId = kTestDeviceId;
    c.deviceName = "Ann's \"phone\"\\\n";
    c.appVersion = "1.4.2";
    c.connectivityUrl = url;
    c.googleplayLink = "market://details?id=toy";
    c.amazonLink = "amzn://apps/android?p=toy";
    c.appleLink = "itms-apps://itunes.apple.com/app/id1";
    c.webLink = "https://example.org/toy";
    return c;
}

// The decrypted text without its PKCS#7 filler; none when it does not decrypt or the filler
// is malformed.
inline std::optional<std::string> Unseal(const std::string& cipherText, const std::string& key) {
    auto text = TamblinAES::AesDecrypt(cipherText, key);
    if (!text || text->empty()) return std::nullopt;
    const auto fill = static_cast<unsigned char>(text->back());
    if (fill < 1 || fill > 16 || fill > text->size()) return std::nullopt;
    if (text->find_first_not_of(static_cast<char>(fill), text->size() - fill) != std::string::npos)
        return std::nullopt;
    text->resize(text->size() - fill);
    return text;
}

inline std::optional<std::string> UnsealBody(const std::string& cipherText) {
    return Unseal(cipherText, TamblinAES::GenerateKey(kTestDeviceId));
}

// An answer as the server sends it: encrypted with the test device's key.
inline std::string Sealed(const std::string& json) {
    return TamblinAES::AesEncrypt(json, TamblinAES::GenerateKey(kTestDeviceId)).value_or(std::string());
}

}  // namespace net_tests
