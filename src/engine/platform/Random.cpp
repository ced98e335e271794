#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace engine {
namespace {

// The distributions are written out rather than taken from <random>, whose algorithms differ between
// standard libraries: a seed gives the same draws on every platform.
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// Uniform in [0, bound) without modulo bias (bound > 0).
std::uint64_t Below(std::uint64_t bound) {
    constexpr std::uint64_t span = std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
    const std::uint64_t limit = span - span % bound;  // the largest multiple of bound that fits
    std::uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return draw % bound;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto width = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(width)));
}

float Random::Range(float min, float max) {
    if (!(max >= min)) return min;
    // std::lerp is exact at both ends and cannot overflow for far-apart bounds.
    return std::clamp(std::lerp(min, max, Value()), min, max);
}

float Random::Value() {
    constexpr double top = std::numeric_limits<std::uint32_t>::max();
    return static_cast<float>(static_cast<double>(Generator()()) / top);
}

}  // namespace engine
