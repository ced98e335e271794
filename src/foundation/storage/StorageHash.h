// Small helpers of the save codec's inner loops: a fast hash over every byte of a string (for the
// string table and dictionary indexes) that also notes whether the string is pure ASCII, a cheaper
// hash of a few fixed places of a long string (for the writer's string table), an equality test
// for short strings without a library call, an ASCII pre-check that lets most strings skip
// full UTF-8 decoding, and copies of a string that are also its ASCII test.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "foundation/values/Utf8.h"

namespace kor::storage_detail {

inline std::uint64_t Load64(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline std::uint32_t Load32(const char* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The bytes of a text of up to 16 bytes as two words, as they would lie in 16 bytes of memory
// filled with zeros after the text: with the length, they name the text exactly. Short strings
// are stored this way inside save values and dictionary entries, so the writer compares and
// caches them as two words each.
struct ShortWords {
    std::uint64_t first;
    std::uint64_t second;
};
inline ShortWords PackShort(const char* bytes, std::size_t size) {
    if constexpr (std::endian::native == std::endian::little) {
        // Overlapping loads, shifted so that the bytes past the text become zeros (no call to a
        // variable-length copy).
        if (size > 8) return {Load64(bytes), Load64(bytes + size - 8) >> (8 * (16 - size))};
        if (size == 8) return {Load64(bytes), 0};
        if (size >= 4) {
            std::uint64_t low = Load32(bytes);
            std::uint64_t high = std::uint64_t{Load32(bytes + size - 4)} << (8 * (size - 4));
            return {low | high, 0};
        }
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < size; ++i) word |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
        return {word, 0};
    } else {
        char buffer[16] = {};
        std::memcpy(buffer, bytes, size);
        return {Load64(buffer), Load64(buffer + 8)};
    }
}

inline std::uint64_t Mix64(std::uint64_t value) {
    value ^= value >> 32;
    value *= 0xD6E8FEB86659FD93ull;
    value ^= value >> 32;
    return value;
}

constexpr std::uint64_t HighBits = 0x8080808080808080ull;

struct TextHash {
    std::uint64_t hash;
    bool ascii;  // no byte has its high bit set
};

// Every byte takes part (keys come from outside too: a dictionary index or the reader must not
// meet whole groups of keys that hash alike); two lanes of multiply-rotate over 8-byte words. The
// words are read once for the hash and the ASCII test.
inline TextHash HashTextGeneral(std::string_view text) {
    const char* bytes = text.data();
    std::size_t size = text.size();
    std::uint64_t a = 0x9E3779B97F4A7C15ull ^ size;
    std::uint64_t b = 0xC2B2AE3D27D4EB4Full;
    std::uint64_t seen = 0;
    std::size_t i = 0;
    if (size >= 32) {
        // Long texts: four lanes, so that the multiplications of one step do not wait for each other.
        std::uint64_t c = 0x165667B19E3779F9ull;
        std::uint64_t d = 0x27D4EB2F165667C5ull;
        if (size >= 128) {
            // Very long ones (descriptions, texts): eight lanes, as each lane's chain of
            // multiplications, not the loads, is what bounds the loop.
            std::uint64_t e = 0x85EBCA77C2B2AE63ull;
            std::uint64_t f = 0xD6E8FEB86659FD93ull;
            std::uint64_t g = 0xA0761D6478BD642Full;
            std::uint64_t h = 0xE7037ED1A0B428DBull;
            for (; i + 64 <= size; i += 64) {
                std::uint64_t w0 = Load64(bytes + i);
                std::uint64_t w1 = Load64(bytes + i + 8);
                std::uint64_t w2 = Load64(bytes + i + 16);
                std::uint64_t w3 = Load64(bytes + i + 24);
                std::uint64_t w4 = Load64(bytes + i + 32);
                std::uint64_t w5 = Load64(bytes + i + 40);
                std::uint64_t w6 = Load64(bytes + i + 48);
                std::uint64_t w7 = Load64(bytes + i + 56);
                seen |= ((w0 | w1) | (w2 | w3)) | ((w4 | w5) | (w6 | w7));
                a = (a ^ w0) * 0x9FB21C651E98DF25ull;
                b = (b ^ w1) * 0xFF51AFD7ED558CCDull;
                c = (c ^ w2) * 0xC4CEB9FE1A85EC53ull;
                d = (d ^ w3) * 0x94D049BB133111EBull;
                e = (e ^ w4) * 0x9FB21C651E98DF25ull;
                f = (f ^ w5) * 0xFF51AFD7ED558CCDull;
                g = (g ^ w6) * 0xC4CEB9FE1A85EC53ull;
                h = (h ^ w7) * 0x94D049BB133111EBull;
                a = (a << 31) | (a >> 33);
                b = (b << 29) | (b >> 35);
                c = (c << 27) | (c >> 37);
                d = (d << 33) | (d >> 31);
                e = (e << 30) | (e >> 34);
                f = (f << 28) | (f >> 36);
                g = (g << 26) | (g >> 38);
                h = (h << 32) | (h >> 32);
            }
            a ^= (e << 19) | (e >> 45);
            b ^= (f << 21) | (f >> 43);
            c ^= (g << 25) | (g >> 39);
            d ^= (h << 15) | (h >> 49);
        }
        for (; i + 32 <= size; i += 32) {
            std::uint64_t w0 = Load64(bytes + i);
            std::uint64_t w1 = Load64(bytes + i + 8);
            std::uint64_t w2 = Load64(bytes + i + 16);
            std::uint64_t w3 = Load64(bytes + i + 24);
            seen |= (w0 | w1) | (w2 | w3);
            a = (a ^ w0) * 0x9FB21C651E98DF25ull;
            b = (b ^ w1) * 0xFF51AFD7ED558CCDull;
            c = (c ^ w2) * 0xC4CEB9FE1A85EC53ull;
            d = (d ^ w3) * 0x94D049BB133111EBull;
            a = (a << 31) | (a >> 33);
            b = (b << 29) | (b >> 35);
            c = (c << 27) | (c >> 37);
            d = (d << 33) | (d >> 31);
        }
        a ^= (c << 17) | (c >> 47);
        b ^= (d << 23) | (d >> 41);
    }
    for (; i + 16 <= size; i += 16) {
        std::uint64_t first = Load64(bytes + i);
        std::uint64_t second = Load64(bytes + i + 8);
        seen |= first | second;
        a = (a ^ first) * 0x9FB21C651E98DF25ull;
        b = (b ^ second) * 0xFF51AFD7ED558CCDull;
        a = (a << 31) | (a >> 33);
        b = (b << 29) | (b >> 35);
    }
    if (i + 8 <= size) {
        std::uint64_t word = Load64(bytes + i);
        seen |= word;
        a = (a ^ word) * 0x9FB21C651E98DF25ull;
        i += 8;
    }
    if (i < size) {
        // The last 1 to 7 bytes: from a word that ends with the string when the string is long
        // enough (no call to a variable-length copy), else in two overlapping halves or bytewise.
        std::size_t left = size - i;
        std::uint64_t tail;
        if (size >= 8) {
            tail = Load64(bytes + size - 8) >> (8 * (8 - left));
        } else if (left >= 4) {
            tail = (std::uint64_t{Load32(bytes + size - 4)} << 32) | Load32(bytes);
        } else {
            tail = static_cast<std::uint8_t>(bytes[0]);
            tail |= std::uint64_t{static_cast<std::uint8_t>(bytes[left / 2])} << 8;
            tail |= std::uint64_t{static_cast<std::uint8_t>(bytes[left - 1])} << 16;
        }
        seen |= tail;
        b = (b ^ tail) * 0xFF51AFD7ED558CCDull;
    }
    return TextHash{Mix64(a ^ Mix64(b)), (seen & HighBits) == 0};
}

// The strings of 17 to 48 bytes take a short path inlined where they are hashed; the others
// go through HashTextGeneral.
[[gnu::always_inline]] inline TextHash HashText(std::string_view text) {
    [[maybe_unused]] const char* bytes = text.data();
    [[maybe_unused]] std::size_t size = text.size();
#if defined(__SIZEOF_INT128__)
    if (size > 16 && size <= 48) {
        // Ids, names and tags (most of a save's new strings): overlapping words that cover every
        // byte, folded by full 64 x 64 -> 128-bit products, one for each 16 bytes.
        auto fold = [](std::uint64_t x, std::uint64_t y) {
            unsigned __int128 product = static_cast<unsigned __int128>(x) * y;
            return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
        };
        std::uint64_t w0 = Load64(bytes);
        std::uint64_t w1 = Load64(bytes + 8);
        std::uint64_t w2 = Load64(bytes + size - 16);
        std::uint64_t w3 = Load64(bytes + size - 8);
        std::uint64_t seen = (w0 | w1) | (w2 | w3);
        std::uint64_t hash = fold(w0 ^ 0x9FB21C651E98DF25ull, w1 ^ 0xFF51AFD7ED558CCDull ^ size) ^
                             fold(w2 ^ 0xC4CEB9FE1A85EC53ull, w3 ^ 0x94D049BB133111EBull);
        if (size > 32) {
            std::uint64_t w4 = Load64(bytes + 16);
            std::uint64_t w5 = Load64(bytes + 24);
            seen |= w4 | w5;
            hash ^= fold(w4 ^ 0x85EBCA77C2B2AE63ull, w5 ^ 0xA0761D6478BD642Full);
        }
        return TextHash{Mix64(hash), (seen & HighBits) == 0};
    }
#endif
    return HashTextGeneral(text);
}

inline std::uint64_t HashString64(std::string_view text) { return HashText(text).hash; }

// The shortest text HashTextSample takes.
constexpr std::size_t SampledTextMinimum = 40;

// A hash of a long text from its length and eight of its words only: the first and the last 16
// bytes and four words evenly spaced between. Its cost does not grow with the text. Equal texts
// hash alike, as the same places are read; but so do texts of one length that differ only between
// the places read (fixed-width texts, texts from one template), and a user must bound what such
// a group costs it. The words go through four lanes in two steps, mixed as in HashText.
inline std::uint64_t HashTextSample(std::string_view text) {
    const char* bytes = text.data();
    std::size_t size = text.size();
    // Words at 16, 16 + step, 16 + 2 step and size - 24 at most: all inside the middle part.
    std::size_t step = (size - SampledTextMinimum) / 3;
    const char* middle = bytes + 16;
    std::uint64_t a = 0x9E3779B97F4A7C15ull ^ size;
    std::uint64_t b = 0xC2B2AE3D27D4EB4Full;
    std::uint64_t c = 0x165667B19E3779F9ull;
    std::uint64_t d = 0x27D4EB2F165667C5ull;
    a = (a ^ Load64(bytes)) * 0x9FB21C651E98DF25ull;
    b = (b ^ Load64(bytes + 8)) * 0xFF51AFD7ED558CCDull;
    c = (c ^ Load64(middle)) * 0xC4CEB9FE1A85EC53ull;
    d = (d ^ Load64(middle + step)) * 0x94D049BB133111EBull;
    a = (a << 31) | (a >> 33);
    b = (b << 29) | (b >> 35);
    c = (c << 27) | (c >> 37);
    d = (d << 33) | (d >> 31);
    a = (a ^ Load64(middle + 2 * step)) * 0x9FB21C651E98DF25ull;
    b = (b ^ Load64(middle + 3 * step)) * 0xFF51AFD7ED558CCDull;
    c = (c ^ Load64(bytes + size - 16)) * 0xC4CEB9FE1A85EC53ull;
    d = (d ^ Load64(bytes + size - 8)) * 0x94D049BB133111EBull;
    a = (a << 31) | (a >> 33);
    b = (b << 29) | (b >> 35);
    a ^= (c << 17) | (c >> 47);
    b ^= (d << 23) | (d >> 41);
    return Mix64(a ^ Mix64(b));
}

inline std::size_t HashString(std::string_view text) { return static_cast<std::size_t>(HashText(text).hash); }

// Equal bytes. Short strings (keys, mostly) are compared in two overlapping word loads, without
// a call.
inline bool SameBytes(const char* a, const char* b, std::size_t size) {
    if (size >= 8) {
        if (size > 16) return std::memcmp(a, b, size) == 0;
        return Load64(a) == Load64(b) && Load64(a + size - 8) == Load64(b + size - 8);
    }
    if (size >= 4) return Load32(a) == Load32(b) && Load32(a + size - 4) == Load32(b + size - 4);
    for (std::size_t i = 0; i < size; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

inline bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

// The longest text CopyShortNotingAscii takes; a longer one goes to CopyLongNotingAscii.
constexpr std::size_t ShortCopyMaximum = 64;

// Copies a text of at most ShortCopyMaximum bytes and tells whether it is pure ASCII, in one pass
// over its bytes (overlapping 16-byte moves, no call): the reader's copy of each new string into
// its block is also its ASCII test.
[[gnu::always_inline]] inline bool CopyShortNotingAscii(char* out, const char* bytes, std::size_t size) {
    std::uint64_t seen = 0;
    if (size >= 16) {
        // One 16-byte vector register per move (GCC and Clang; the codec relies on their
        // attributes throughout).
        using Block = std::uint64_t __attribute__((vector_size(16)));
        auto move16 = [&](std::size_t at) {
            Block block;
            std::memcpy(&block, bytes + at, sizeof block);
            std::memcpy(out + at, &block, sizeof block);
            seen |= block[0] | block[1];
        };
        for (std::size_t i = 0; i + 16 < size; i += 16) move16(i);
        move16(size - 16);
    } else if (size >= 4) {
        // The first and the last word of the text's size class, overlapping in the middle.
        auto moveEnds = [&](auto word) {
            decltype(word) first;
            decltype(word) last;
            std::memcpy(&first, bytes, sizeof word);
            std::memcpy(&last, bytes + size - sizeof word, sizeof word);
            std::memcpy(out, &first, sizeof word);
            std::memcpy(out + size - sizeof word, &last, sizeof word);
            seen = first | last;
        };
        if (size >= 8)
            moveEnds(std::uint64_t{});
        else
            moveEnds(std::uint32_t{});
    } else {
        for (std::size_t i = 0; i < size; ++i) {
            out[i] = bytes[i];
            seen |= static_cast<unsigned char>(bytes[i]);
        }
    }
    return (seen & HighBits) == 0;
}

// CopyShortNotingAscii for a text of ShortCopyMaximum bytes or more (descriptions, long texts):
// 64 bytes a step, the last step overlapping the one before. A copy and a separate UTF-8 pass
// read such a text twice; most are pure ASCII, which this one pass tells.
[[gnu::noinline]] inline bool CopyLongNotingAscii(char* out, const char* bytes, std::size_t size) {
    using Block = std::uint64_t __attribute__((vector_size(16)));
    Block seen{0, 0};
    auto move64 = [&](std::size_t at) {
        Block blocks[4];
        std::memcpy(blocks, bytes + at, sizeof blocks);
        std::memcpy(out + at, blocks, sizeof blocks);
        seen |= (blocks[0] | blocks[1]) | (blocks[2] | blocks[3]);
    };
    for (std::size_t i = 0; i + 64 < size; i += 64) move64(i);
    move64(size - 64);
    return ((seen[0] | seen[1]) & HighBits) == 0;
}

// Well-formed UTF-8; pure ASCII (the usual case) is recognised 32 bytes at a time.
inline bool IsValidUtf8(std::string_view text) {
    const char* bytes = text.data();
    std::size_t size = text.size();
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        std::uint64_t seen = Load64(bytes + i) | Load64(bytes + i + 8) | Load64(bytes + i + 16) | Load64(bytes + i + 24);
        if ((seen & HighBits) != 0) return Utf8::IsValid(text.substr(i));
    }
    for (; i + 8 <= size; i += 8)
        if ((Load64(bytes + i) & HighBits) != 0) return Utf8::IsValid(text.substr(i));
    for (; i < size; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return Utf8::IsValid(text.substr(i));
    return true;
}

}  // namespace kor::storage_detail
