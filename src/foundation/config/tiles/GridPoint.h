// A fractional position on the grid (u, v as floats): between cell corners, for moving agents, drag
// positions and the middles of tiles. The cell (u, v) covers [u, u + 1) x [v, v + 1).
#pragma once

#include <string>

#include "foundation/config/tiles/GridIndex.h"

namespace kor {

struct GridPoint {
    float U = 0;
    float V = 0;

    constexpr GridPoint() = default;
    constexpr GridPoint(float u, float v) : U(u), V(v) {}
    constexpr explicit GridPoint(GridIndex index) : U(static_cast<float>(index.u)), V(static_cast<float>(index.v)) {}

    static constexpr GridPoint One() { return GridPoint(1, 1); }

    // (U, V) / (length + 0.00005), so the zero point stays (0, 0).
    GridPoint Normalized() const;
    float DistanceTo(GridPoint other) const;
    // A uniform random offset in [-urange, urange] x [-vrange, vrange] from the engine's generator,
    // U drawn first.
    static GridPoint GetRandom(float urange, float vrange);
    // Linear interpolation with t clamped to [0, 1].
    static GridPoint Lerp(GridPoint a, GridPoint b, float t);

    // "(1.5, 2)": the two floats in their shortest text form, with a space after the comma.
    std::string ToString() const;

    friend constexpr GridPoint operator-(GridPoint a, GridPoint b) { return {a.U - b.U, a.V - b.V}; }
    friend constexpr GridPoint operator+(GridPoint a, GridPoint b) { return {a.U + b.U, a.V + b.V}; }
    friend constexpr GridPoint operator+(GridPoint a, GridIndex b) { return a + GridPoint(b); }
    friend constexpr GridPoint operator+(GridIndex a, GridPoint b) { return GridPoint(a) + b; }
    friend constexpr GridPoint operator*(GridPoint a, float s) { return {a.U * s, a.V * s}; }
    friend constexpr bool operator==(const GridPoint&, const GridPoint&) = default;
};

}  // namespace kor
