/*
 * Computes a keyed SHA-256 signature with OpenSSL's one-shot HMAC call and writes it as
 * hexadecimal text, throwing if OpenSSL reports a failure.
 */
#include "engine/crypto/Hmac.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace engine {

std::string Hmac::Sha256Hex(std::string_view key, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
             text.size(), digest, &size) == nullptr) {
        throw std::runtime_error("Hmac: the signature failed");
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string hex;
    // Two digits per byte: the 32 bytes of SHA-256 become 64 characters.
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: 0xa7 gives 'a', then '7'.
        hex.push_back(Hex[digest[i] >> 4]);
        hex.push_back(Hex[digest[i] & 15]);
    }
    return hex;
}

}  // namespace engine
