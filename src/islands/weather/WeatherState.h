// One kind of weather of an island: how long a period of it lasts, how likely it is chosen, and how
// present its look is at any moment of a period. A period fades in over the fade time from its
// start, holds, and fades out over the same time up to its end; a period resumed after a restart
// picks its look up at the right point (mid-fade, held or fading out).
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "islands/weather/WeatherLook.h"

namespace kor {

class Timing;

class WeatherState {
public:
    enum class Phase { Absent, FadingIn, Holding, FadingOut };

    struct Definition {
        std::string Name;
        float MinDuration = 0;
        float MaxDuration = 0;
        float Weight = 1;
        // The longest of the look's animations: both the fade-in and the fade-out time.
        double FadeDuration = 0;
        // What the kind shows when fully present (the view fades it by Presence).
        WeatherLook Look;
    };

    explicit WeatherState(Definition definition) : _definition(std::move(definition)) {}

    void Initialize(Timing& timing) { _timing = &timing; }
    const std::string& Name() const { return _definition.Name; }
    const WeatherLook& Look() const { return _definition.Look; }
    float Weight() const { return _definition.Weight; }
    double LongestTweenDuration() const { return _definition.FadeDuration; }
    // A uniformly random length in [min, max] seconds.
    float GetDuration() const;

    // Shows one period on the game clock: fades in, holds, fades out, ends absent.
    engine::Routine StateRoutine(double startTime, double duration);
    // Fully present at once (a kind that is the island's only weather).
    void EnterStateNow();
    void ExitedState();

    Phase CurrentPhase() const { return _phase; }
    // Seconds into the fade (forwards or reverse) at which the current fade started.
    double FadeOffset() const { return _fadeOffset; }
    // 0 (absent) to 1 (fully present) now, for the look.
    float Presence() const;

private:
    Definition _definition;
    Timing* _timing = nullptr;  // not owned
    Phase _phase = Phase::Absent;
    double _startTime = 0;
    double _duration = 0;
    double _fadeOffset = 0;
};

}  // namespace kor
