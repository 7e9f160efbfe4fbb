// The payload cipher: padding that stays on decryption, deterministic output, strict input
// checks, and the device key derivation.
#include "app/records/TamblinAES.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::string_view kKey = "0123456789abcdef";

// PKCS#7 alone would turn an empty text into one full block of filler; this cipher answers with no
// value in both directions instead.
TEST(TamblinAES, EmptyTextEncryptsAndDecryptsToNone) {
    EXPECT_FALSE(TamblinAES::AesEncrypt("", kKey).has_value());
    EXPECT_FALSE(TamblinAES::AesDecrypt("", kKey).has_value());
}

// The filler count is 16 minus the text's byte length modulo 16, and it is also the value of each
// filler byte. For "abc" that is 16 - 3 = 13.
struct PadCase {
    std::string text;
    size_t fillers;
};

class TamblinAESPadding : public ::testing::TestWithParam<PadCase> {};

TEST_P(TamblinAESPadding, DecryptKeepsPkcs7Filler) {
    const auto& [text, fillers] = GetParam();
    auto encrypted = TamblinAES::AesEncrypt(text, kKey);
    ASSERT_TRUE(encrypted.has_value());
    // A text that ends on a block boundary gains a whole extra block: 3 bytes give 16, but 16
    // bytes give 32. Base64 then turns each started group of three bytes into four characters, so
    // 16 bytes become 24 characters and 32 become 44.
    const size_t cipherBytes = 16 * (text.size() / 16 + 1);
    EXPECT_EQ(encrypted->size(), 4 * ((cipherBytes + 2) / 3));
    // The Base64 text has to be one unbroken line, without the wrapping that some encoders insert.
    EXPECT_EQ(encrypted->find('\n'), std::string::npos);

    auto decrypted = TamblinAES::AesDecrypt(*encrypted, kKey);
    ASSERT_TRUE(decrypted.has_value());
    // Callers of AesDecrypt get the filler along with the text and have to cut it off themselves.
    EXPECT_EQ(*decrypted, text + std::string(fillers, static_cast<char>(fillers)));
}

// The lengths cover both edges: 16 bytes give the largest filler and 31 the smallest. The last
// text counts in bytes, not letters: its two non-ASCII letters take two bytes each, which makes 9
// bytes and 7 fillers.
INSTANTIATE_TEST_SUITE_P(Lengths, TamblinAESPadding,
                         ::testing::Values(PadCase{"abc", 13}, PadCase{"0123456789ABCDEF", 16},
                                           PadCase{"x", 15}, PadCase{std::string(31, 'q'), 1},
                                           PadCase{"h\xc3\xa9llo \xd8\xb3", 7}));

TEST(TamblinAES, EncryptionIsDeterministicAndKeyDependent) {
    const auto a = TamblinAES::AesEncrypt("{\"status\":200}", kKey);
    const auto b = TamblinAES::AesEncrypt("{\"status\":200}", kKey);
    const auto c = TamblinAES::AesEncrypt("{\"status\":200}", "fedcba9876543210");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(*a, *b);
    EXPECT_NE(*a, *c);
}

TEST(TamblinAES, KnownVectorOfAes128Ecb) {
    // FIPS-197 appendix C.1 plaintext and key; the second block is the encrypted PKCS#7 filler.
    const std::string key("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);
    // The explicit length is needed because the first byte is zero, where a string built from a
    // bare pointer would end.
    const std::string plain("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
    const auto encrypted = TamblinAES::AesEncrypt(plain, key);
    ASSERT_TRUE(encrypted.has_value());
    const auto raw = TamblinAES::Base64Decode(*encrypted);
    ASSERT_TRUE(raw.has_value());
    // The plain text fills one block exactly, so a second block made of filler alone follows it.
    ASSERT_EQ(raw->size(), 32u);
    const unsigned char expected[16] = {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30,
                                        0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a};
    EXPECT_EQ(raw->substr(0, 16), std::string(reinterpret_cast<const char*>(expected), 16));
}

// The cipher takes its strength from the key length: 24 bytes select AES-192 and 32 bytes AES-256.
TEST(TamblinAES, LongerKeysSelectAes192And256) {
    for (const std::string& key : {std::string(24, 'k'), std::string(32, 'k')}) {
        auto encrypted = TamblinAES::AesEncrypt("abc", key);
        ASSERT_TRUE(encrypted.has_value()) << key.size();
        auto decrypted = TamblinAES::AesDecrypt(*encrypted, key);
        ASSERT_TRUE(decrypted.has_value());
        // Only the first three bytes are compared, since 13 filler bytes follow them.
        EXPECT_EQ(decrypted->substr(0, 3), "abc");
        EXPECT_NE(*encrypted, *TamblinAES::AesEncrypt("abc", kKey));
    }
}

TEST(TamblinAES, BadKeyLengthGivesNone) {
    // The decryption below gets a well-formed cipher text, so only the key length can be what
    // makes it fail.
    const auto good = TamblinAES::AesEncrypt("abc", kKey);
    ASSERT_TRUE(good.has_value());
    for (const std::string& key : {std::string(), std::string(15, 'k'), std::string(17, 'k')}) {
        EXPECT_FALSE(TamblinAES::AesEncrypt("abc", key).has_value()) << key.size();
        EXPECT_FALSE(TamblinAES::AesDecrypt(*good, key).has_value()) << key.size();
    }
}

TEST(TamblinAES, UnreadableCipherTextGivesNone) {
    // One block is 24 Base64 characters. The case that drops the last four leaves 20, which decode
    // to 15 bytes, one short of a block; the 17-byte case is one byte too long.
    const std::string good = *TamblinAES::AesEncrypt("abc", kKey);
    const std::string cases[] = {
        "not base64 at all!",             // outside the alphabet
        "abc",                            // not a whole Base64 quantum
        good.substr(0, good.size() - 4),  // 12 bytes: not a whole block
        TamblinAES::Base64Encode("seventeen bytes!!"),
        "====",
        good + "=AAA",  // data after the filler
        std::string("\x00\xff\x80", 3),
    };
    for (const auto& text : cases) {
        EXPECT_FALSE(TamblinAES::AesDecrypt(text, kKey).has_value()) << text;
    }
}

TEST(TamblinAES, Base64AndMd5MatchStandardVectors) {
    EXPECT_EQ(TamblinAES::Base64Encode(""), "");
    EXPECT_EQ(TamblinAES::Base64Encode("f"), "Zg==");
    EXPECT_EQ(TamblinAES::Base64Encode("foob"), "Zm9vYg==");
    EXPECT_EQ(TamblinAES::Base64Encode("foobar"), "Zm9vYmFy");
    EXPECT_EQ(TamblinAES::Base64Decode("Zm9vYg=="), "foob");
    EXPECT_EQ(TamblinAES::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(TamblinAES::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// At most four characters are taken from the end and reversed; a shorter text is reversed whole,
// and an empty one stays empty.
TEST(TamblinAES, LastLettersReversed) {
    EXPECT_EQ(TamblinAES::lastlettersR("abcd"), "dcba");
    EXPECT_EQ(TamblinAES::lastlettersR("device-1234"), "4321");
    EXPECT_EQ(TamblinAES::lastlettersR("ab"), "ba");
    EXPECT_EQ(TamblinAES::lastlettersR(""), "");
}

TEST(TamblinAES, GenerateKeyIsStablePerIdentifier) {
    const std::string id = "3f2a9c1e-77b0-4d5e-9a61-0c8e2b4d6f10";
    const std::string key = TamblinAES::GenerateKey(id);
    // "01f6" reversed, md5 prefix, Base64 of the reversed tail cut to four.
    EXPECT_EQ(key, "01f6" + TamblinAES::Md5Sum(id).substr(0, 8) + "MDFm");
    // The parts are 4 + 8 + 4 characters, which makes exactly an AES-128 key. The last part holds
    // only the first three reversed characters, because four Base64 characters carry three bytes:
    // "MDFm" is "01f".
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(TamblinAES::GenerateKey(id), key);
    // The two identifiers differ in their last character alone, and that must be enough to change
    // the key.
    EXPECT_NE(TamblinAES::GenerateKey("3f2a9c1e-77b0-4d5e-9a61-0c8e2b4d6f11"), key);

    auto round = TamblinAES::AesDecrypt(*TamblinAES::AesEncrypt("{}", key), key);
    ASSERT_TRUE(round.has_value());
    EXPECT_EQ(round->substr(0, 2), "{}");
}

TEST(TamblinAES, DefaultKeysAreUsableAes128Keys) {
    for (auto key : {TamblinAES::DefaultHeaderKey(), TamblinAES::DefaultProfileKey()}) {
        EXPECT_EQ(key.size(), 16u);
        EXPECT_TRUE(TamblinAES::AesEncrypt("x", key).has_value());
    }
    // The literal values are pinned because texts sealed under an earlier key value could no
    // longer be opened.
    EXPECT_EQ(TamblinAES::DefaultHeaderKey(), "a5c9b0f4d2e7c3b8");
    EXPECT_EQ(TamblinAES::DefaultProfileKey(), "tundrakelmoswyph");
}

}  // namespace
