#pragma once
// The wire form of the app's requests and answers: the "deviceid" header holds
// {"device_id": …} under the header key; bodies and answers are encrypted with the key derived
// from that identifier. Every read checks the Base64, the block length and the padding, so text
// encrypted under another key is refused rather than read as garbage.
#include <optional>
#include <string>
#include <string_view>

class PayloadCodec {
public:
    explicit PayloadCodec(std::string headerKey) : headerKey_(std::move(headerKey)) {}

    // The device identifier of a "deviceid" header; none when it is not a valid header.
    std::optional<std::string> ReadDeviceId(std::string_view header) const;
    // The "deviceid" header of this device: the JSON form of its APIsHeader, encrypted.
    std::optional<std::string> EncryptHeader(std::string_view deviceId) const;
    // Any text under the header key, and a header's decrypted text, whatever it holds.
    std::optional<std::string> EncryptHeaderText(std::string_view text) const;
    std::optional<std::string> DecryptHeader(std::string_view header) const;

    static std::optional<std::string> DecryptBody(std::string_view body, std::string_view deviceId);
    static std::optional<std::string> EncryptBody(std::string_view text, std::string_view deviceId);

    // Removes PKCS#7 padding; false when the text does not end in valid padding.
    static bool StripPadding(std::string& text);
    // A device identifier from which a 16-byte device key can be derived.
    static bool IsUsableDeviceId(std::string_view deviceId);

private:
    static std::optional<std::string> DecryptWith(std::string_view text, std::string_view key);

    std::string headerKey_;
};
