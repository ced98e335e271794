// The looks of the weather kinds an island's layout can name, and the kinds of an island whose
// layout names none: clear skies most of the time, clouds now and then, rain seldom. Their order is
// the order the save refers to.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "islands/weather/WeatherState.h"

namespace kor {

class IslandWeather {
public:
    // Every kind fades in and out over this many seconds.
    static constexpr double FadeSeconds = 4;

    // What a kind of the name shows: "Clear", "Cloudy" or "Rain"; none for another name.
    static std::optional<WeatherLook> LookOf(std::string_view name) {
        if (name == "Clear") return WeatherLook{};
        if (name == "Cloudy") return WeatherLook{.Clouds = 0.8f, .Rain = 0, .Dim = 0.08f};
        if (name == "Rain") return WeatherLook{.Clouds = 1, .Rain = 1, .Dim = 0.3f};
        return std::nullopt;
    }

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
