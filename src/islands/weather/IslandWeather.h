// The weather kinds an island has until islands carry their own: clear skies most of the time,
// clouds now and then, rain seldom. Their order is the order the save refers to.
#pragma once

#include <vector>

#include "islands/weather/WeatherState.h"

namespace kor {

class IslandWeather {
public:
    static std::vector<WeatherState::Definition> DefaultKinds() {
        return {
            {.Name = "Clear", .MinDuration = 600, .MaxDuration = 1800, .Weight = 3, .FadeDuration = 4, .Look = {}},
            {.Name = "Cloudy", .MinDuration = 300, .MaxDuration = 900, .Weight = 2, .FadeDuration = 4,
             .Look = {.Clouds = 0.8f, .Rain = 0, .Dim = 0.08f}},
            {.Name = "Rain", .MinDuration = 120, .MaxDuration = 480, .Weight = 1, .FadeDuration = 4,
             .Look = {.Clouds = 1, .Rain = 1, .Dim = 0.3f}},
        };
    }
};

}  // namespace kor
