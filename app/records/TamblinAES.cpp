/*
 * Turns text into Base64-wrapped AES and back, and derives a cipher key from an identifier.
 * Encryption runs the cipher and then Base64Encode; decryption undoes the two in reverse, after
 * checking the text and its block count. RunCipher serves both directions, with padding added only
 * when encrypting. Failures on the cipher path come back as an empty optional.
 */
#include "app/records/TamblinAES.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// Both keys have sixteen characters, which CipherFor maps to AES-128; a replacement must be 16, 24
// or 32 bytes long.
constexpr std::string_view kHeaderKey = "a5c9b0f4d2e7c3b8";
constexpr std::string_view kProfileKey = "tundrakelmoswyph";
constexpr int kBlock = 16;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// The key's length alone picks the cipher, so OpenSSL reads exactly as many key bytes as the view
// holds. Null means AES has no such key length.
const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
        case 16: return EVP_aes_128_ecb();
        case 24: return EVP_aes_192_ecb();
        case 32: return EVP_aes_256_ecb();
        default: return nullptr;
    }
}

constexpr auto kBase64Letters = [] {
    std::array<bool, 256> table{};
    for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// The cast keeps bytes above 127 from becoming negative indexes where char is signed.
bool IsBase64Letter(char c) { return kBase64Letters[static_cast<unsigned char>(c)]; }

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// One pass of the cipher over input; none when OpenSSL refuses anything.
std::optional<std::string> RunCipher(std::string_view input, std::string_view key, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key);
    if (cipher == nullptr) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, Bytes(key), nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Decryption keeps the filler: readers strip it themselves.
    EVP_CIPHER_CTX_set_padding(ctx.get(), encrypt ? 1 : 0);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes grow to 32, and so do 16.
    std::string out(input.size() + kBlock, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), dst, &written, Bytes(input), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // The padded last block goes right after what the update wrote. When decrypting whole blocks
    // this call adds nothing.
    if (EVP_CipherFinal_ex(ctx.get(), dst + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

}  // namespace

std::string_view TamblinAES::DefaultHeaderKey() { return kHeaderKey; }
std::string_view TamblinAES::DefaultProfileKey() { return kProfileKey; }

std::optional<std::string> TamblinAES::AesEncrypt(std::string_view str, std::string_view key) {
    if (str.empty()) return std::nullopt;
    auto cipherBytes = RunCipher(str, key, true);
    if (!cipherBytes) return std::nullopt;
    return Base64Encode(*cipherBytes);
}

std::optional<std::string> TamblinAES::AesDecrypt(std::string_view str, std::string_view key) {
    if (str.empty()) return std::nullopt;
    auto cipherBytes = Base64Decode(str);
    // The cipher runs without padding here and needs whole blocks: 24 characters ending in "=="
    // decode to 16 bytes, which is one.
    if (!cipherBytes || cipherBytes->empty() || cipherBytes->size() % kBlock != 0)
        return std::nullopt;
    return RunCipher(*cipherBytes, key, false);
}

std::string TamblinAES::Md5Sum(std::string_view strToEncrypt) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest leaves no digits, and the fill below then gives 32 zeros, so GenerateKey can
    // still cut eight characters.
    if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &length, EVP_md5(), nullptr) != 1)
        length = 0;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0f]);
    }
    if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

std::string TamblinAES::Base64Encode(std::string_view plainText) {
    // Four characters for each started group of three bytes, plus the terminating zero OpenSSL
    // writes: 5 bytes need 8 + 1, and the resize drops the last.
    std::string out(4 * ((plainText.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(plainText),
                                  static_cast<int>(plainText.size()));
    out.resize(static_cast<size_t>(std::max(n, 0)));
    return out;
}

std::optional<std::string> TamblinAES::Base64Decode(std::string_view encoded) {
    // The block decoder is fast but lenient (blanks, filler in the middle), so the text is
    // checked first: whole quanta of the standard alphabet, "=" only as the final filler.
    if (encoded.size() % 4 != 0) return std::nullopt;
    const size_t fill = encoded.ends_with("==") ? 2 : encoded.ends_with('=') ? 1 : 0;
    const auto body = encoded.substr(0, encoded.size() - fill);
    if (!std::all_of(body.begin(), body.end(), IsBase64Letter)) return std::nullopt;
    std::string out(encoded.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(encoded),
                                  static_cast<int>(encoded.size()));
    if (n < 0) return std::nullopt;
    // OpenSSL counts the filler as decoded bytes, so it is cut here: "QQ==" gives n = 3 and fill =
    // 2, leaving one byte.
    out.resize(static_cast<size_t>(n) - fill);
    return out;
}

std::string TamblinAES::lastlettersR(std::string_view idstring) {
    const size_t n = std::min<size_t>(4, idstring.size());
    std::string tail(idstring.substr(idstring.size() - n));
    std::reverse(tail.begin(), tail.end());
    return tail;
}

// Four reversed characters, eight MD5 digits and four Base64 letters make a 16-byte key. "abcdef"
// gives "fedc", the first eight digits of its digest, then "ZmVk". An identifier under four
// characters gives a shorter key, which CipherFor turns down.
std::string TamblinAES::GenerateKey(std::string_view uniqueIdentifier) {
    const std::string reversed = lastlettersR(uniqueIdentifier);
    return reversed + Md5Sum(uniqueIdentifier).substr(0, 8) + Base64Encode(reversed).substr(0, 4);
}
