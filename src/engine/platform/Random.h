// The engine's one shared random number generator (a static facade over a Mersenne Twister).
// It starts from a random seed; InitState makes every later draw reproducible (tests, replays).
// Main thread only: the generator is not locked.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);

    // A whole number in [min, maxExclusive); min itself when the range is empty (maxExclusive <= min).
    static int Range(int min, int maxExclusive);
    // A number in [min, max], both bounds included; min when max < min.
    static float Range(float min, float max);
    // A number in [0, 1], both bounds included.
    static float Value();

    // A generator of its own, for draws that must not move the shared sequence (a feature whose
    // draws would otherwise shift every later draw of a reproducible run). Seeded from the seed
    // InitState was given (offset by `salt`), or at random before any InitState.
    class Stream {
    public:
        explicit Stream(std::uint32_t salt);
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

        int Range(int min, int maxExclusive);
        float Range(float min, float max);
        float Value();

    private:
        struct State;
        std::unique_ptr<State> _state;
    };
};

}  // namespace engine
