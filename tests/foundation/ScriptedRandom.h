// A stand-in for the engine's shared random generator that hands out scripted draws and counts them,
// for the collection operations that take their random source as a template argument.
#pragma once

#include <deque>
#include <stdexcept>
#include <utility>

namespace kor::testing {

struct ScriptedRandom {
    static inline std::deque<int> Ints;
    static inline std::deque<float> Floats;
    static inline int IntDraws = 0;
    static inline int FloatDraws = 0;
    // The bounds of the last draw.
    static inline std::pair<int, int> LastIntRange{0, 0};
    static inline std::pair<float, float> LastFloatRange{0.0f, 0.0f};

    static void Reset() {
        Ints.clear();
        Floats.clear();
        IntDraws = FloatDraws = 0;
    }

    static int Range(int min, int maxExclusive) {
        ++IntDraws;
        LastIntRange = {min, maxExclusive};
        if (Ints.empty()) throw std::logic_error("ScriptedRandom: no integer draw scripted");
        const int value = Ints.front();
        Ints.pop_front();
        if (value < min || value >= maxExclusive) throw std::logic_error("ScriptedRandom: scripted draw out of range");
        return value;
    }

    static float Range(float min, float max) {
        ++FloatDraws;
        LastFloatRange = {min, max};
        if (Floats.empty()) throw std::logic_error("ScriptedRandom: no float draw scripted");
        const float value = Floats.front();
        Floats.pop_front();
        return value;
    }
};

}  // namespace kor::testing
