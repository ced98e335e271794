/*
 * Encrypts and authenticates byte texts with AES-256-GCM through OpenSSL, packing each result as
 * nonce, cipher text, tag in one string. Seal draws the nonce and writes that layout; Open cuts it
 * apart by the same sizes, so the two must change together. Both return nullopt on a wrong key
 * size or a failed OpenSSL call, and share no state between calls.
 */
#include "engine/crypto/AesGcm.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/crypto/SecureRandom.h"

namespace engine {
namespace {

// Frees the context on every return path, early failures included.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::optional<std::string> AesGcm::Seal(std::string_view key, std::string_view plain) {
    if (key.size() != KeySize) return std::nullopt;
    // Drawn anew for each call: repeating a nonce under one key breaks GCM.
    const std::string nonce = SecureRandom::Bytes(NonceSize);
    Context context(EVP_CIPHER_CTX_new());
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) != 1) {
        return std::nullopt;
    }
    std::string sealed = nonce;
    sealed.resize(NonceSize + plain.size() + TagSize);
    auto* out = reinterpret_cast<unsigned char*>(sealed.data()) + NonceSize;
    int written = 0;
    // For an empty text written stays 0, and the result is just nonce and tag.
    if (!plain.empty() &&
        EVP_EncryptUpdate(context.get(), out, &written, Bytes(plain), static_cast<int>(plain.size())) != 1) {
        return std::nullopt;
    }
    int tail = 0;
    if (EVP_EncryptFinal_ex(context.get(), out + written, &tail) != 1) return std::nullopt;
    // The tag exists only after the final step. GCM adds no padding, so it lands right behind the
    // cipher text.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TagSize),
                            out + written + tail) != 1) {
        return std::nullopt;
    }
    return sealed;
}

std::optional<std::string> AesGcm::Open(std::string_view key, std::string_view sealed) {
    // The minimum length also keeps the size subtraction below from wrapping around.
    if (key.size() != KeySize || sealed.size() < NonceSize + TagSize) return std::nullopt;
    const std::string_view nonce = sealed.substr(0, NonceSize);
    const std::string_view cipher = sealed.substr(NonceSize, sealed.size() - NonceSize - TagSize);
    // Copied because the ctrl call takes a non-const pointer.
    std::string tag(sealed.substr(sealed.size() - TagSize));
    Context context(EVP_CIPHER_CTX_new());
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) != 1) {
        return std::nullopt;
    }
    std::string plain(cipher.size(), '\0');
    int written = 0;
    if (!cipher.empty() && EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                                             Bytes(cipher), static_cast<int>(cipher.size())) != 1) {
        return std::nullopt;
    }
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TagSize), tag.data()) != 1) {
        return std::nullopt;
    }
    int tail = 0;
    // Compares the tag set above; until this succeeds the decrypted bytes are unverified and must
    // not leave the function.
    if (EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &tail) != 1) {
        return std::nullopt;
    }
    plain.resize(static_cast<std::size_t>(written + tail));
    return plain;
}

}  // namespace engine
