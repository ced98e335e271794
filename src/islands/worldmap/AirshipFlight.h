// Where the airship is drawn on the world map during a normal travel, from the seconds flown: for the
// first 2.5 s it turns on the spot towards its destination, for the next 2 s it speeds 30 % of the way
// (the boost), then it cruises on at an even rate from where the boost ended and reaches the
// destination when the travel ends. A travel too short to cruise at least 2 s runs the three phases
// squeezed into its length; nothing here divides by a length of zero or moves beyond either end.
#pragma once

#include "engine/math/Vector2.h"

namespace kor {

struct AirshipFlight {
    static constexpr double TakeOffTweenerDuration = 2.5;
    static constexpr double TakeOffBoostDuration = 2.0;
    static constexpr float BoostShare = 0.3f;

    enum class Phase { TakeOff, Boost, Cruise, Arrived };

    struct Pose {
        engine::Vector2 Position;
        // Degrees: the sprite heading, 0 facing the viewer (down the map), growing clockwise on screen.
        float Heading = 0;
        Phase FlightPhase = Phase::TakeOff;
    };

    // The angle the airship turns to for a flight from `from` to `to`.
    static float TargetAngle(engine::Vector2 from, engine::Vector2 to);
    // Interpolates angles the shorter way round; the result lies in [0, 360).
    static float LerpAngle(float from, float to, float t);
    // The pose `elapsed` seconds into a travel of `travelDuration` seconds.
    static Pose At(double elapsed, double travelDuration, engine::Vector2 from, engine::Vector2 to, float startAngle,
                   float targetAngle);
};

}  // namespace kor
