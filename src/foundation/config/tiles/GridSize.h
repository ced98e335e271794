// The footprint of a tile in cells along u and v.
#pragma once

#include <cstdint>
#include <string>

namespace kor {

struct GridSize {
    std::int32_t u = 0;
    std::int32_t v = 0;

    constexpr GridSize() = default;
    constexpr GridSize(std::int32_t u_, std::int32_t v_) : u(u_), v(v_) {}

    static constexpr GridSize One() { return GridSize(1, 1); }

    // "(2x3)".
    std::string ToString() const { return "(" + std::to_string(u) + "x" + std::to_string(v) + ")"; }

    friend constexpr bool operator==(const GridSize& a, const GridSize& b) { return a.u == b.u && a.v == b.v; }
};

}  // namespace kor
