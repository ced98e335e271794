// Small helpers of the save codec's inner loops: a fast hash over every byte of a string (for the
// string table and dictionary indexes) and an ASCII pre-check that lets most strings skip full
// UTF-8 decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "foundation/Utf8.h"

namespace kor::storage_detail {

inline std::uint64_t Load64(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline std::uint64_t Mix64(std::uint64_t value) {
    value ^= value >> 32;
    value *= 0xD6E8FEB86659FD93ull;
    value ^= value >> 32;
    return value;
}

// Every byte takes part (keys come from outside too, so no sampling shortcut); two lanes of
// multiply-rotate over 8-byte words.
inline std::uint64_t HashString64(std::string_view text) {
    const char* bytes = text.data();
    std::size_t size = text.size();
    std::uint64_t a = 0x9E3779B97F4A7C15ull ^ size;
    std::uint64_t b = 0xC2B2AE3D27D4EB4Full;
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        a = (a ^ Load64(bytes + i)) * 0x9FB21C651E98DF25ull;
        b = (b ^ Load64(bytes + i + 8)) * 0xFF51AFD7ED558CCDull;
        a = (a << 31) | (a >> 33);
        b = (b << 29) | (b >> 35);
    }
    if (i + 8 <= size) {
        a = (a ^ Load64(bytes + i)) * 0x9FB21C651E98DF25ull;
        i += 8;
    }
    if (i < size) {
        // The last 1 to 7 bytes: from a word that ends with the string when the string is long
        // enough (no call to a variable-length copy), else byte by byte.
        std::uint64_t tail = 0;
        if (size >= 8) {
            tail = Load64(bytes + size - 8) >> (8 * (8 - (size - i)));
        } else {
            for (std::size_t k = size; k > i; --k) tail = (tail << 8) | static_cast<std::uint8_t>(bytes[k - 1]);
        }
        b = (b ^ tail) * 0xFF51AFD7ED558CCDull;
    }
    return Mix64(a ^ Mix64(b));
}

inline std::size_t HashString(std::string_view text) { return static_cast<std::size_t>(HashString64(text)); }

// Well-formed UTF-8; pure ASCII (the usual case) is recognised eight bytes at a time.
inline bool IsValidUtf8(std::string_view text) {
    const char* bytes = text.data();
    std::size_t size = text.size();
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8)
        if ((Load64(bytes + i) & 0x8080808080808080ull) != 0) return Utf8::IsValid(text.substr(i));
    for (; i < size; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return Utf8::IsValid(text.substr(i));
    return true;
}

}  // namespace kor::storage_detail
