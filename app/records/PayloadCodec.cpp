/*
 * Encrypts and decrypts header and body text, and extracts a checked device identifier from a
 * header. Header calls use the key given at construction and body calls one generated from the
 * device identifier, so that identifier, for instance from ReadDeviceId, must be known before a
 * body can be read.
 */
#include "app/records/PayloadCodec.h"

#include "app/records/APIsHeader.h"
#include "app/records/JsonForm.h"
#include "app/records/JsonReader.h"
#include "app/records/TamblinAES.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// The AES block size in bytes, and so also the largest valid padding value.
constexpr size_t kBlock = 16;
// Identifiers are opaque to the server; the bound only keeps a forged header from being huge.
constexpr size_t kMaxDeviceIdLength = 256;

}  // namespace

// The last byte gives the padding length, and that many final bytes must all equal it: 11 bytes of
// text end in five bytes of value 5, and a full 16 are followed by sixteen of value 16. The text
// changes only on success.
bool PayloadCodec::StripPadding(std::string& text) {
    if (text.empty() || text.size() % kBlock != 0) return false;
    const auto filler = static_cast<unsigned char>(text.back());
    if (filler == 0 || filler > kBlock) return false;
    // Stays inside the text, which holds at least one block while filler is at most one.
    const auto tail = text.end() - filler;
    if (!std::all_of(tail, text.end(), [&](char c) { return static_cast<unsigned char>(c) == filler; }))
        return false;
    text.erase(tail, text.end());
    return true;
}

bool PayloadCodec::IsUsableDeviceId(std::string_view deviceId) {
    // The key takes four characters from the end: shorter or non-ASCII identifiers give no
    // 16-byte key.
    if (deviceId.size() < 4 || deviceId.size() > kMaxDeviceIdLength) return false;
    // Bytes from 0x80 up fail whether char is signed (negative) or unsigned (above 0x7e); blanks
    // and control characters fail too.
    return std::all_of(deviceId.begin(), deviceId.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// Failed decryption and bad padding give the same empty result.
std::optional<std::string> PayloadCodec::DecryptWith(std::string_view text, std::string_view key) {
    auto plain = TamblinAES::AesDecrypt(text, key);
    if (!plain || !StripPadding(*plain)) return std::nullopt;
    return plain;
}

std::optional<std::string> PayloadCodec::DecryptHeader(std::string_view header) const {
    return DecryptWith(header, headerKey_);
}

std::optional<std::string> PayloadCodec::ReadDeviceId(std::string_view header) const {
    auto plain = DecryptHeader(header);
    if (!plain) return std::nullopt;
    // The whole text must be the header's JSON form, with nothing after it.
    const auto json = JsonReader::Parse(*plain);
    if (!json || !json->is_object()) return std::nullopt;
    APIsHeader identity;
    from_json(*json, identity);
    if (!IsUsableDeviceId(identity.device_id)) return std::nullopt;
    return identity.device_id;
}

std::optional<std::string> PayloadCodec::EncryptHeader(std::string_view deviceId) const {
    return EncryptHeaderText(JsonForm::Write(APIsHeader(std::string(deviceId))));
}

std::optional<std::string> PayloadCodec::EncryptHeaderText(std::string_view text) const {
    return TamblinAES::AesEncrypt(text, headerKey_);
}

std::optional<std::string> PayloadCodec::DecryptBody(std::string_view body, std::string_view deviceId) {
    return DecryptWith(body, TamblinAES::GenerateKey(deviceId));
}

std::optional<std::string> PayloadCodec::EncryptBody(std::string_view text, std::string_view deviceId) {
    return TamblinAES::AesEncrypt(text, TamblinAES::GenerateKey(deviceId));
}
