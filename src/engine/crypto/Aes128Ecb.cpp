/*
 * Encrypts and decrypts complete byte strings with AES-128 in ECB mode through OpenSSL's EVP
 * interface. Both directions share one helper, which creates a context for the call, passes the
 * input in a single update and then finalises. A failure at any step gives nullopt, so partial
 * output never reaches the caller.
 */
#include "engine/crypto/Aes128Ecb.h"

#include <memory>

#include <openssl/evp.h>

namespace engine {
namespace {

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::optional<std::string> Run(std::string_view key, std::string_view input, bool encrypt) {
    if (key.size() != Aes128Ecb::KeySize) return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // PKCS7 padding is the EVP default.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // The extra block leaves room for padding: 5 bytes encrypt to 16, but 16 bytes encrypt to 32.
    std::string output(input.size() + Aes128Ecb::BlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int tail = 0;
    // When decrypting, this step checks and strips the padding, so bytes already written count
    // only if it succeeds.
    if (EVP_CipherFinal_ex(context.get(), out + written, &tail) != 1) return std::nullopt;
    output.resize(static_cast<std::size_t>(written + tail));
    return output;
}

}  // namespace

std::optional<std::string> Aes128Ecb::Encrypt(std::string_view key, std::string_view plain) {
    return Run(key, plain, true);
}

std::optional<std::string> Aes128Ecb::Decrypt(std::string_view key, std::string_view cipher) {
    if (cipher.empty() || cipher.size() % BlockSize != 0) return std::nullopt;
    return Run(key, cipher, false);
}

}  // namespace engine
