// Random draws for the game's rules (which start balance a new game gets, and the like). They come
// from the engine's one shared generator, so a seed given to it makes them reproducible too.
// Main thread only.
#pragma once

namespace kor {

class Random {
public:
    // A whole number in [min, maxExclusive), every one equally likely; min itself when the range is
    // empty (maxExclusive <= min).
    static int Range(int min, int maxExclusive);
};

}  // namespace kor
