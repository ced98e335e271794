/*
 * Does the arithmetic on fractional grid positions that needs square roots, random numbers or text
 * formatting. Each operation returns a new value and leaves its operands unchanged.
 */
#include "foundation/config/tiles/GridPoint.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/platform/Random.h"

namespace kor {

namespace {
std::string FloatText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}
}  // namespace

GridPoint GridPoint::Normalized() const {
    // The small addend avoids 0/0 for the zero point, at the price of a result just under unit
    // length: (3, 4) gives about (0.59999, 0.79999).
    const float length = std::sqrt(U * U + V * V) + 0.00005f;
    return {U / length, V / length};
}

float GridPoint::DistanceTo(GridPoint other) const {
    return std::sqrt((U - other.U) * (U - other.U) + (V - other.V) * (V - other.V));
}

GridPoint GridPoint::GetRandom(float urange, float vrange) {
    // Swapping these two draws would change the points produced from a given generator state.
    const float u = engine::Random::Range(-urange, urange);
    const float v = engine::Random::Range(-vrange, vrange);
    return {u, v};
}

GridPoint GridPoint::Lerp(GridPoint a, GridPoint b, float t) {
    // Without the clamp the result could overshoot: from (0, 0) to (4, 2), t = 1.5 now stops at
    // (4, 2).
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.U + (b.U - a.U) * t, a.V + (b.V - a.V) * t};
}

std::string GridPoint::ToString() const { return "(" + FloatText(U) + ", " + FloatText(V) + ")"; }

}  // namespace kor
