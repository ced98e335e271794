#include "islands/worldmap/AirshipFlight.h"

#include <algorithm>
#include <cmath>

namespace kor {

namespace {

constexpr double PhasesEnd = AirshipFlight::TakeOffTweenerDuration + AirshipFlight::TakeOffBoostDuration;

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
    if (!std::isfinite(travelDuration) || travelDuration <= 0) {
        pose.Position = to;
        pose.Heading = LerpAngle(targetAngle, targetAngle, 1);
        pose.FlightPhase = Phase::Arrived;
        return pose;
    }
    if (!std::isfinite(elapsed) || elapsed < 0) elapsed = 0;
    // A travel shorter than the turn and the boost runs both in its own length.
    const double scale = travelDuration < PhasesEnd ? travelDuration / PhasesEnd : 1.0;
    const double takeOffEnd = TakeOffTweenerDuration * scale;
    const double boostEnd = PhasesEnd * scale;
    const engine::Vector2 boosted = Lerp(from, to, BoostShare);
    if (elapsed >= travelDuration) {
        pose.Position = to;
        pose.Heading = LerpAngle(startAngle, targetAngle, 1);
        pose.FlightPhase = Phase::Arrived;
    } else if (elapsed < takeOffEnd) {
        pose.Position = from;
        pose.Heading = LerpAngle(startAngle, targetAngle, static_cast<float>(elapsed / takeOffEnd));
        pose.FlightPhase = Phase::TakeOff;
    } else if (scale < 1.0) {
        // Too short to cruise: from the turn straight on to the destination.
        pose.Position = Lerp(from, to, (elapsed - takeOffEnd) / (travelDuration - takeOffEnd));
        pose.Heading = LerpAngle(startAngle, targetAngle, 1);
        pose.FlightPhase = Phase::Boost;
    } else if (elapsed < boostEnd) {
        pose.Position = Lerp(from, boosted, (elapsed - takeOffEnd) / TakeOffBoostDuration);
        pose.Heading = LerpAngle(startAngle, targetAngle, 1);
        pose.FlightPhase = Phase::Boost;
    } else {
        // The cruise starts where the boost ended, so the airship never jumps ahead.
        const double cruise = travelDuration - boostEnd;
        pose.Position = cruise > 0 ? Lerp(boosted, to, (elapsed - boostEnd) / cruise) : to;
        pose.Heading = LerpAngle(startAngle, targetAngle, 1);
        pose.FlightPhase = Phase::Cruise;
    }
    return pose;
}

}  // namespace kor
