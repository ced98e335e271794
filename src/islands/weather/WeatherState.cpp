/*
 * Runs one period of a weather kind as timed phases and turns phase and clock into a strength for
 * its look. StateRoutine stores the period and moves the phase along; Presence works from both
 * whenever it is asked, so a fade stays smooth while the routine waits. Initialize must have set
 * the clock before StateRoutine starts.
 */
#include "islands/weather/WeatherState.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "foundation/time/Timing.h"
#include "foundation/routines/WaitForGameTimeSeconds.h"

namespace kor {

float WeatherState::GetDuration() const {
    return engine::Random::Range(_definition.MinDuration, _definition.MaxDuration);
}

// With start 100, length 600 and fade 4, it fades in until 104, holds until 696 and fades out
// until 700. Entered at 698, it goes straight to the fade-out with an offset of 2 and waits 2
// seconds.
engine::Routine WeatherState::StateRoutine(double startTime, double duration) {
    _startTime = startTime;
    _duration = duration;
    const double fade = _definition.FadeDuration;
    const Timing& timing = *_timing;
    if (timing.GameTime() < startTime + fade) {
        _phase = Phase::FadingIn;
        _fadeOffset = timing.GameTime() - startTime;
        co_yield WaitForGameTimeSeconds(timing, startTime + fade - timing.GameTime());
    }
    const double exit = startTime + duration;
    if (timing.GameTime() < exit - fade) {
        EnterStateNow();
        co_yield WaitForGameTimeSeconds(timing, exit - fade - timing.GameTime());
    }
    if (exit > timing.GameTime()) {
        _phase = Phase::FadingOut;
        _fadeOffset = timing.GameTime() - (exit - fade);
        co_yield WaitForGameTimeSeconds(timing, exit - timing.GameTime());
    }
    ExitedState();
}

void WeatherState::EnterStateNow() { _phase = Phase::Holding; }

void WeatherState::ExitedState() { _phase = Phase::Absent; }

float WeatherState::Presence() const {
    const double fade = _definition.FadeDuration;
    const double now = _timing != nullptr ? _timing->GameTime() : 0;
    switch (_phase) {
        case Phase::Absent:
            return 0;
        case Phase::Holding:
            return 1;
        case Phase::FadingIn:
            // Without a fade time there is nothing to divide by, so the fade counts as finished.
            return fade > 0 ? static_cast<float>(std::clamp((now - _startTime) / fade, 0.0, 1.0)) : 1.0f;
        case Phase::FadingOut:
            return fade > 0 ? static_cast<float>(std::clamp((_startTime + _duration - now) / fade, 0.0, 1.0)) : 0.0f;
    }
    return 0;
}

}  // namespace kor
