// The SHA-1 message digest (FIPS 180-4) on OpenSSL. The backend knows a player's password only by
// this digest, so its form is fixed by the service, not chosen for strength.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Sha1 {
public:
    static constexpr std::size_t DigestSize = 20;
    using Digest = std::array<std::uint8_t, DigestSize>;

    static Digest Compute(std::string_view bytes);
    // 40 upper-case hexadecimal digits, two per byte in order.
    static std::string ToUpperHex(const Digest& digest);
};

}  // namespace engine
