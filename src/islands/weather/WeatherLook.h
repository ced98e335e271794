// How much of each part of the weather's picture a kind shows when fully present: drifting clouds
// with their shadows, falling rain, and a darker sky over the island. 0 is none, 1 the most.
#pragma once

#include <algorithm>

namespace kor {

struct WeatherLook {
    float Clouds = 0;
    float Rain = 0;
    float Dim = 0;

    // Each part of the two added, at most 1.
    WeatherLook Plus(const WeatherLook& other, float presence) const {
        return {std::min(1.0f, Clouds + other.Clouds * presence), std::min(1.0f, Rain + other.Rain * presence),
                std::min(1.0f, Dim + other.Dim * presence)};
    }
};

}  // namespace kor
