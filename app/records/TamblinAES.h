#pragma once
// The payload cipher shared by the app, the server and sequinsctl: AES-ECB with PKCS#7 on
// encryption, Base64 on the wire, and the device key derived from the device identifier.
// Every call builds its own cipher context, so calls are independent.
#include <optional>
#include <string>
#include <string_view>

class TamblinAES {
public:
    // Defaults of the two built-in keys; configuration may replace them.
    static std::string_view DefaultHeaderKey();
    static std::string_view DefaultProfileKey();

    // None for empty input or a key that is not 16, 24 or 32 bytes.
    static std::optional<std::string> AesEncrypt(std::string_view str, std::string_view key);
    // The padding stays on the text: callers strip or ignore the trailing filler bytes.
    // None for empty input, text that is not Base64, a decoded length that is not a whole number
    // of blocks, or a bad key.
    static std::optional<std::string> AesDecrypt(std::string_view str, std::string_view key);

    static std::string Md5Sum(std::string_view strToEncrypt);
    static std::string Base64Encode(std::string_view plainText);
    static std::optional<std::string> Base64Decode(std::string_view encoded);
    // The last four characters in reverse order (all of them when there are fewer).
    static std::string lastlettersR(std::string_view idstring);
    // The device key of the device with this unique identifier.
    static std::string GenerateKey(std::string_view uniqueIdentifier);
};
