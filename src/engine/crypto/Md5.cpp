/*
 * Computes MD5 digests, either incrementally or in one call. Input of any length is cut into
 * 64-byte blocks that are mixed into a four-word state, while an incomplete block waits in the
 * buffer for the next update. The running byte count gives both the fill level of that buffer and
 * the length appended at the end. Finishing pads through the ordinary update path, reads the
 * digest from the state and resets the object.
 */
#include "engine/crypto/Md5.h"

#include <cstring>

namespace engine {
namespace {

constexpr std::array<std::uint32_t, 64> SineTable = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Per round, the four rotation amounts that repeat over its sixteen steps.
constexpr std::array<std::array<int, 4>, 4> Shifts = {{{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}}};

// The amount must stay between 1 and 31, since shifting a 32-bit value by 32 is undefined; the
// table above holds 4 to 23.
constexpr std::uint32_t RotateLeft(std::uint32_t value, int amount) {
    return (value << amount) | (value >> (32 - amount));
}

}  // namespace

void Md5::Reset() {
    _state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    _length = 0;
}

void Md5::Transform(const std::uint8_t* block) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        // Little-endian words, whatever the machine.
        words[i] = static_cast<std::uint32_t>(block[i * 4]) | (static_cast<std::uint32_t>(block[i * 4 + 1]) << 8) |
                   (static_cast<std::uint32_t>(block[i * 4 + 2]) << 16) |
                   (static_cast<std::uint32_t>(block[i * 4 + 3]) << 24);
    }
    std::uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        std::uint32_t mixed = 0;
        int word = 0;
        switch (round) {
            case 0:
                mixed = (b & c) | (~b & d);
                word = step;
                break;
            case 1:
                mixed = (d & b) | (~d & c);
                // The odd multipliers make every round read each of the sixteen words once, in a
                // different order: here steps 16, 17 and 18 read words 1, 6 and 11.
                word = (5 * step + 1) % 16;
                break;
            case 2:
                mixed = b ^ c ^ d;
                word = (3 * step + 5) % 16;
                break;
            default:
                mixed = c ^ (b | ~d);
                word = (7 * step) % 16;
                break;
        }
        // Computed before the registers move along, because it needs the old values of all four.
        const std::uint32_t next = b + RotateLeft(a + mixed + SineTable[step] + words[word], Shifts[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
}

void Md5::Update(std::span<const std::uint8_t> bytes) {
    // Taken before the length grows, as it describes what earlier calls left in the buffer.
    std::size_t filled = static_cast<std::size_t>(_length % BlockSize);
    _length += bytes.size();
    std::size_t at = 0;
    if (filled > 0) {
        const std::size_t take = std::min(BlockSize - filled, bytes.size());
        std::memcpy(_buffer.data() + filled, bytes.data(), take);
        at = take;
        filled += take;
        // The input is used up and the block is still short, so it stays buffered.
        if (filled < BlockSize) return;
        Transform(_buffer.data());
    }
    // Whole blocks are hashed straight from the input and only the rest is copied. With 10 bytes
    // buffered and 150 arriving, 54 complete the buffer, 64 are hashed here and 32 are kept.
    for (; at + BlockSize <= bytes.size(); at += BlockSize) Transform(bytes.data() + at);
    if (at < bytes.size()) std::memcpy(_buffer.data(), bytes.data() + at, bytes.size() - at);
}

void Md5::Update(std::string_view bytes) {
    Update(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Md5::Digest Md5::Finish() {
    // Saved first, because the padding goes through Update, which advances the length.
    const std::uint64_t bits = _length * 8;
    // Padding: one 1 bit, zeros up to 56 bytes into the block, then the length in bits, little-endian.
    std::array<std::uint8_t, BlockSize + 8> padding{};
    padding[0] = 0x80;
    const std::size_t filled = static_cast<std::size_t>(_length % BlockSize);
    // With 3 bytes filled, 53 of padding plus 8 of length end the block. With 60 filled the length
    // no longer fits, so 60 of padding run into a second block. The longest case, 56 filled, needs
    // 64 + 8 bytes, exactly the array's size.
    const std::size_t padLength = filled < 56 ? 56 - filled : BlockSize + 56 - filled;
    for (int i = 0; i < 8; ++i) padding[padLength + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    Update(std::span<const std::uint8_t>(padding.data(), padLength + 8));
    Digest digest{};
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t j = 0; j < 4; ++j) digest[i * 4 + j] = static_cast<std::uint8_t>(_state[i] >> (8 * j));
    }
    Reset();
    return digest;
}

Md5::Digest Md5::Compute(std::string_view bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.Finish();
}

std::string Md5::ToHex(const Digest& digest) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(DigestSize * 2);
    for (std::uint8_t byte : digest) {
        // High half first, so 0x0a becomes "0a" and every byte gives two digits.
        text += Hex[byte >> 4];
        text += Hex[byte & 15];
    }
    return text;
}

}  // namespace engine
