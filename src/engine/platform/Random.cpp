#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

namespace engine {
namespace {

// The distributions are written out rather than taken from <random>, whose algorithms differ between
// standard libraries: a seed gives the same draws on every platform.
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The seed InitState was given last, for the streams made after it.
std::optional<std::uint32_t>& LastSeed() {
    static std::optional<std::uint32_t> seed;
    return seed;
}

// Uniform in [0, bound) without modulo bias (bound > 0).
std::uint64_t Below(std::mt19937& generator, std::uint64_t bound) {
    constexpr std::uint64_t span = std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
    const std::uint64_t limit = span - span % bound;  // the largest multiple of bound that fits
    std::uint64_t draw;
    do {
        draw = generator();
    } while (draw >= limit);
    return draw % bound;
}

int RangeOf(std::mt19937& generator, int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto width = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(generator, width)));
}

float ValueOf(std::mt19937& generator) {
    constexpr double top = std::numeric_limits<std::uint32_t>::max();
    return static_cast<float>(static_cast<double>(generator()) / top);
}

float RangeOf(std::mt19937& generator, float min, float max) {
    if (!(max >= min)) return min;
    // std::lerp is exact at both ends and cannot overflow for far-apart bounds.
    return std::clamp(std::lerp(min, max, ValueOf(generator)), min, max);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
    LastSeed() = seed;
}

int Random::Range(int min, int maxExclusive) { return RangeOf(Generator(), min, maxExclusive); }

float Random::Range(float min, float max) { return RangeOf(Generator(), min, max); }

float Random::Value() { return ValueOf(Generator()); }

struct Random::Stream::State {
    std::mt19937 Generator;
};

Random::Stream::Stream(std::uint32_t salt)
    : _state(std::make_unique<State>(State{std::mt19937(LastSeed() ? *LastSeed() ^ (salt * 2654435761u)
                                                                   : std::random_device{}())})) {}

Random::Stream::~Stream() = default;

int Random::Stream::Range(int min, int maxExclusive) { return RangeOf(_state->Generator, min, maxExclusive); }

float Random::Stream::Range(float min, float max) { return RangeOf(_state->Generator, min, max); }

float Random::Stream::Value() { return ValueOf(_state->Generator); }

}  // namespace engine
