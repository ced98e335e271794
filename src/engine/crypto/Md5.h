// The MD5 message digest (RFC 1321), fed in pieces or all at once: names cache files after their
// addresses and checks files against published digests. Not for anything that needs a secure hash.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    static constexpr std::size_t DigestSize = 16;
    static constexpr std::size_t BlockSize = 64;
    using Digest = std::array<std::uint8_t, DigestSize>;

    Md5() { Reset(); }

    // Back to the digest of no bytes.
    void Reset();
    void Update(std::span<const std::uint8_t> bytes);
    void Update(std::string_view bytes);
    // The digest of every byte given since the reset; the object is then reset.
    Digest Finish();

    static Digest Compute(std::string_view bytes);
    // 32 lower-case hexadecimal digits, two per byte in order.
    static std::string ToHex(const Digest& digest);
    static std::string HexOf(std::string_view bytes) { return ToHex(Compute(bytes)); }

private:
    void Transform(const std::uint8_t* block);

    std::array<std::uint32_t, 4> _state{};
    std::uint64_t _length = 0;  // bytes so far
    std::array<std::uint8_t, BlockSize> _buffer{};
};

}  // namespace engine
