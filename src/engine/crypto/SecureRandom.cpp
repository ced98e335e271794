/*
 * Draws bytes from OpenSSL's generator and shapes 16 of them into GUID text; a generator failure
 * surfaces as an exception from either method.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace engine {

std::string SecureRandom::Bytes(std::size_t count) {
    std::string bytes(count, '\0');
    // RAND_bytes reports success as 1; a count of zero skips the call and gives an empty string.
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("SecureRandom: the system's generator failed");
    }
    return bytes;
}

std::string SecureRandom::NewGuid() {
    std::string bytes = Bytes(16);
    // Version 4, variant 10.
    bytes[6] = static_cast<char>((static_cast<unsigned char>(bytes[6]) & 0x0f) | 0x40);
    // Keeps six random bits: 0xff becomes 0xbf, so this byte's first digit is 8, 9, a or b.
    bytes[8] = static_cast<char>((static_cast<unsigned char>(bytes[8]) & 0x3f) | 0x80);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes group the digits 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text.push_back(Hex[byte >> 4]);
        text.push_back(Hex[byte & 15]);
    }
    return text;
}

}  // namespace engine
