/*
 * Hashes a whole text in one OpenSSL call and separately spells a digest in upper-case
 * hexadecimal.
 */
#include "engine/crypto/Sha1.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

Sha1::Digest Sha1::Compute(std::string_view bytes) {
    Digest digest{};
    unsigned int size = 0;
    // The reported size must also match, so a digest that does not fill the array is never
    // returned.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha1(), nullptr) != 1 || size != DigestSize) {
        throw std::runtime_error("Sha1: the digest failed");
    }
    return digest;
}

std::string Sha1::ToUpperHex(const Digest& digest) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(DigestSize * 2);
    for (std::uint8_t byte : digest) {
        // High half first: 0x3C gives '3', then 'C'.
        text.push_back(Hex[byte >> 4]);
        text.push_back(Hex[byte & 15]);
    }
    return text;
}

}  // namespace engine
