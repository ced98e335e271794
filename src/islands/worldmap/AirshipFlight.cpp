#include "islands/worldmap/AirshipFlight.h"

#include <algorithm>
#include <cmath>

namespace kor {

namespace {

constexpr double PhasesEnd = AirshipFlight::TakeOffTweenerDuration + AirshipFlight::TakeOffBoostDuration;
// The turn, the boost, and a cruise as long as the boost.
constexpr double ShortestUnsqueezedTravel = PhasesEnd + AirshipFlight::TakeOffBoostDuration;

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, double t) {
    const float f = static_cast<float>(std::clamp(t, 0.0, 1.0));
    return a + (b - a) * f;
}

}  // namespace

float AirshipFlight::TargetAngle(engine::Vector2 from, engine::Vector2 to) {
    const engine::Vector2 v = from - to;
    const float length = v.Magnitude();
    if (!(length > 0)) return 0;
    // The unsigned angle between the up axis and v.
    const float cosine = std::clamp(v.y / length, -1.0f, 1.0f);
    const float a = std::acos(cosine) * 180.0f / 3.14159265358979f;
    return v.x < 0 ? 360.0f - a : a;
}

float AirshipFlight::LerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    float angle = from + delta * std::clamp(t, 0.0f, 1.0f);
    angle = std::fmod(angle, 360.0f);
    if (angle < 0) angle += 360.0f;
    return angle;
}

AirshipFlight::Pose AirshipFlight::At(double elapsed, double travelDuration, engine::Vector2 from, engine::Vector2 to,
                                      float startAngle, float targetAngle) {
    Pose pose;
    pose.Heading = LerpAngle(startAngle, targetAngle, 1);
    if (!std::isfinite(travelDuration) || travelDuration <= 0) {
        pose.Position = to;
        pose.FlightPhase = Phase::Arrived;
        return pose;
    }
    if (!std::isfinite(elapsed) || elapsed < 0) elapsed = 0;
    // A travel too short to cruise at least as long as it boosts runs all three phases in its own
    // length, in the same proportions.
    const double scale = travelDuration < ShortestUnsqueezedTravel ? travelDuration / ShortestUnsqueezedTravel : 1.0;
    const double takeOffEnd = TakeOffTweenerDuration * scale;
    const double boostEnd = PhasesEnd * scale;
    const engine::Vector2 boosted = Lerp(from, to, BoostShare);
    if (elapsed >= travelDuration) {
        pose.Position = to;
        pose.FlightPhase = Phase::Arrived;
    } else if (elapsed < takeOffEnd) {
        pose.Position = from;
        pose.Heading = LerpAngle(startAngle, targetAngle, static_cast<float>(elapsed / takeOffEnd));
        pose.FlightPhase = Phase::TakeOff;
    } else if (elapsed < boostEnd) {
        pose.Position = Lerp(from, boosted, (elapsed - takeOffEnd) / (boostEnd - takeOffEnd));
        pose.FlightPhase = Phase::Boost;
    } else {
        // The cruise starts where the boost ended, so the airship never jumps ahead.
        pose.Position = Lerp(boosted, to, (elapsed - boostEnd) / (travelDuration - boostEnd));
        pose.FlightPhase = Phase::Cruise;
    }
    return pose;
}

}  // namespace kor
