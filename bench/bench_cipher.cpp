// The payload cipher's round trip (encrypt to Base64 and back) of a 64 KiB body, against bare
// EVP loops over the same bytes in the same run: AES alone, and AES plus the Base64 blocks.
#include "app/records/TamblinAES.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t kBody = 64 * 1024;
// Sixteen bytes, the key length of the AES-128 used by the bare loops; both sides of the
// comparison share it.
const std::string kKey = "0123456789abcdef";

std::string Body() {
    std::string body(kBody, '\0');
    // Repeats a to z, so each case and each run works on the same bytes.
    for (std::size_t i = 0; i < kBody; ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
}

void BM_TamblinRoundTrip(benchmark::State& state) {
    const std::string body = Body();
    for (auto _ : state) {
        auto encrypted = TamblinAES::AesEncrypt(body, kKey);
        auto decrypted = TamblinAES::AesDecrypt(*encrypted, kKey);
        benchmark::DoNotOptimize(decrypted->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}

// One context, buffers allocated once: the floor of what the cipher itself costs.
struct BareEvp {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::vector<unsigned char> cipher = std::vector<unsigned char>(kBody + 16);
    // With padding off, decryption gives back the padding block too: 65,536 + 16 bytes, and
    // OpenSSL may want one block of room beyond its input, which makes + 32.
    std::vector<unsigned char> plain = std::vector<unsigned char>(kBody + 32);
    // Base64 turns 3 bytes into 4 characters: 65,552 bytes become 87,404 characters and a closing
    // zero, within the 87,410 allocated.
    std::vector<unsigned char> text = std::vector<unsigned char>(4 * (kBody + 16) / 3 + 8);
    int cipherLength = 0;
    ~BareEvp() { EVP_CIPHER_CTX_free(ctx); }

    void Encrypt(const std::string& body) {
        const auto* key = reinterpret_cast<const unsigned char*>(kKey.data());
        int n = 0, tail = 0;
        EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr);
        EVP_EncryptUpdate(ctx, cipher.data(), &n, reinterpret_cast<const unsigned char*>(body.data()),
                          static_cast<int>(body.size()));
        EVP_EncryptFinal_ex(ctx, cipher.data() + n, &tail);
        // The body is a whole number of blocks, so when padding is on it adds a full block: n is
        // 65,536, tail 16, the sum 65,552.
        cipherLength = n + tail;
    }
    void Decrypt() {
        const auto* key = reinterpret_cast<const unsigned char*>(kKey.data());
        int n = 0, tail = 0;
        EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr);
        // Set after the init call, which prepares the context. The padding is then neither checked
        // nor removed, and plain may hold it after the body.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_DecryptUpdate(ctx, plain.data(), &n, cipher.data(), cipherLength);
        EVP_DecryptFinal_ex(ctx, plain.data() + n, &tail);
    }
};

void BM_BareEvpAes(benchmark::State& state) {
    const std::string body = Body();
    // Built before the loop, so the context and the buffers are not part of the measured time.
    BareEvp evp;
    for (auto _ : state) {
        evp.Encrypt(body);
        evp.Decrypt();
        benchmark::DoNotOptimize(evp.plain.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}

void BM_BareEvpAesBase64(benchmark::State& state) {
    const std::string body = Body();
    BareEvp evp;
    for (auto _ : state) {
        evp.Encrypt(body);
        const int textLength = EVP_EncodeBlock(evp.text.data(), evp.cipher.data(), evp.cipherLength);
        EVP_DecodeBlock(evp.cipher.data(), evp.text.data(), textLength);
        // Uses the length Encrypt left, because the result of EVP_DecodeBlock counts Base64
        // padding as data.
        evp.Decrypt();
        benchmark::DoNotOptimize(evp.plain.data());
    }
    // Counts the body once per iteration, although it passes through the cipher in both
    // directions; the other cases count alike, so their rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}

}  // namespace

BENCHMARK(BM_BareEvpAes);
BENCHMARK(BM_BareEvpAesBase64);
BENCHMARK(BM_TamblinRoundTrip);
BENCHMARK_MAIN();
