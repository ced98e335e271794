/*
 * Draws two 64-bit halves from the engine's generator, forces the version and variant bits, and
 * prints the nibbles as lower-case hex in groups of 8-4-4-4-12.
 */
#include "foundation/values/UniqueIdentifier.h"

#include "engine/platform/Random.h"

#include <cstdint>

namespace kor {

std::string NewUniqueIdentifier() {
    auto draw64 = [] {
        std::uint64_t value = 0;
        // The first draw ends in the highest 16 bits. Changing the number or order of draws
        // changes the identifiers of a seeded run.
        for (int i = 0; i < 4; ++i) value = (value << 16) | static_cast<std::uint64_t>(engine::Random::Range(0, 65536));
        return value;
    };
    std::uint64_t high = draw64(), low = draw64();
    // Version 4, variant 10.
    high = (high & 0xffffffffffff0fffull) | 0x0000000000004000ull;
    low = (low & 0x3fffffffffffffffull) | 0x8000000000000000ull;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    auto put = [&](std::uint64_t value, int fromNibble, int count) {
        // Nibble 15 is the most significant, so put(high, 7, 4) prints bits 31 to 16.
        for (int i = 0; i < count; ++i) text.push_back(Hex[(value >> (4 * (fromNibble - i))) & 0xf]);
    };
    put(high, 15, 8);
    text.push_back('-');
    put(high, 7, 4);
    text.push_back('-');
    put(high, 3, 4);
    text.push_back('-');
    put(low, 15, 4);
    text.push_back('-');
    put(low, 11, 12);
    return text;
}

}  // namespace kor
