/*
 * Turns plain query text into AES-128-ECB bytes written as Base64, and back. Encrypt runs the
 * cipher and then EncodeBase64; Decrypt goes the other way and starts with DecodeBase64, so
 * malformed text is refused before the cipher runs. A failed encryption throws, while input that
 * Decrypt cannot read gives nullopt. The key, checked once in the constructor, is the only state.
 */
#include "devserver/publisher/PublisherCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace kor::devserver {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

PublisherCipher::PublisherCipher(std::string key) : _key(std::move(key)) {
    // OpenSSL gets the key as a bare pointer without a length and reads 16 bytes from it, so a
    // shorter key would be read past its end.
    if (_key.size() != KeySize) {
        throw std::invalid_argument("the publisher's request key must be 16 bytes, not " +
                                    std::to_string(_key.size()));
    }
}

std::string PublisherCipher::Encrypt(std::string_view plain) const {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const auto* key = reinterpret_cast<const unsigned char*>(_key.data());
    // PKCS7 adds 1 to 16 bytes, so one extra block is always enough: 20 plain bytes become 32, and
    // the buffer holds 36.
    std::vector<unsigned char> out(plain.size() + KeySize);
    int written = 0;
    int last = 0;
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key, nullptr) != 1 ||
        EVP_EncryptUpdate(context.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + written, &last) != 1) {
        throw std::runtime_error("AES-128-ECB encryption failed");
    }
    return EncodeBase64(std::string_view(reinterpret_cast<const char*>(out.data()),
                                         static_cast<std::size_t>(written + last)));
}

std::optional<std::string> PublisherCipher::Decrypt(std::string_view base64) const {
    const std::optional<std::string> bytes = DecodeBase64(base64);
    // Padding makes even an empty text one full block, so no bytes at all cannot be a cipher text.
    if (!bytes || bytes->empty() || bytes->size() % KeySize != 0) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const auto* key = reinterpret_cast<const unsigned char*>(_key.data());
    std::vector<unsigned char> out(bytes->size() + KeySize);
    int written = 0;
    int last = 0;
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key, nullptr) != 1 ||
        EVP_DecryptUpdate(context.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(bytes->data()),
                          static_cast<int>(bytes->size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out.data() + written, &last) != 1) {
        // The final step checks the padding, so a wrong key usually ends here.
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written + last));
}

std::string PublisherCipher::EncodeBase64(std::string_view bytes) {
    // Four characters per started group of three bytes: 16 bytes give 4 * 6 = 24. EVP_EncodeBlock
    // also writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<std::string> PublisherCipher::DecodeBase64(std::string_view text) {
    // Standard Base64 only: whole quads, the alphabet, at most two "=" at the very end.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    // A "=" before the counted padding fails here too: in "====" two are padding and the other two
    // are refused.
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        if (!IsBase64Character(text[i])) return std::nullopt;
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding's zero bytes in: take them off again.
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

}  // namespace kor::devserver
