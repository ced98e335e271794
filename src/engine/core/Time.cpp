/*
 * Keeps the frame clock's values in one shared state object and moves them forward once per frame.
 * BeginFrame takes a single clock reading, derives the real and the scaled duration from its
 * distance to the previous reading and adds both to running sums; most getters then just return
 * what it stored. SetClock and Reset both end in a restart, so the next frame is measured from
 * that moment and not from an old reading.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float DefaultMaximumDeltaTime = 1.0f / 3.0f;

struct TimeState {
    std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>();
    double startSeconds = 0.0;      // clock reading at start-up
    double lastFrameSeconds = 0.0;  // clock reading at the last frame's start
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double scaledTime = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
    float maximumDeltaTime = DefaultMaximumDeltaTime;
    int targetFrameRate = -1;

    // The clock member is initialised before this body runs, so Restart can already read it.
    TimeState() { Restart(); }
    void Restart() {
        startSeconds = clock->Seconds();
        lastFrameSeconds = startSeconds;
    }
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::ScaledTime() { return State().scaledTime; }
double Time::UnscaledTime() { return State().unscaledTime; }

double Time::RealtimeSinceStartup() {
    const TimeState& state = State();
    return state.clock->Seconds() - state.startSeconds;
}

double Time::FrameStartRealtime() {
    const TimeState& state = State();
    return state.lastFrameSeconds - state.startSeconds;
}

float Time::TimeScale() { return State().timeScale; }
// Written as a test for "greater than 0" so that NaN, which fails it, becomes 0 just like a
// negative scale.
void Time::SetTimeScale(float scale) { State().timeScale = scale > 0.0f ? scale : 0.0f; }
float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = std::max(seconds, 0.0f); }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

void Time::SetClock(std::shared_ptr<Clock> clock) {
    TimeState& state = State();
    state.clock = clock ? std::move(clock) : std::make_shared<SteadyClock>();
    // Readings of the old clock mean nothing on the new one, so both marks are taken again. The
    // summed times and the frame count carry on.
    state.Restart();
}

const Clock& Time::GetClock() { return *State().clock; }

void Time::BeginFrame() {
    TimeState& state = State();
    const double now = state.clock->Seconds();
    // A clock that steps back (a replaced source) gives an empty frame, never a negative one.
    const double elapsed = std::max(0.0, now - state.lastFrameSeconds);
    state.lastFrameSeconds = now;
    ++state.frameCount;
    // The header's inline getter reads this copy; it has to change together with the state's
    // count, as it does in Reset.
    _frameCount = state.frameCount;
    state.unscaledDeltaTime = static_cast<float>(elapsed);
    // The clamp comes before the scale: a 0.5 s hitch with the 1/3 s limit and scale 2 gives about
    // 0.67 s scaled, while the unscaled duration stays 0.5 s.
    state.deltaTime = std::min(state.unscaledDeltaTime, state.maximumDeltaTime) * state.timeScale;
    state.unscaledTime += state.unscaledDeltaTime;
    state.scaledTime += state.deltaTime;
}

void Time::Reset() {
    TimeState& state = State();
    state.deltaTime = 0.0f;
    state.unscaledDeltaTime = 0.0f;
    state.scaledTime = 0.0;
    state.unscaledTime = 0.0;
    state.frameCount = 0;
    _frameCount = 0;
    state.timeScale = 1.0f;
    state.maximumDeltaTime = DefaultMaximumDeltaTime;
    state.targetFrameRate = -1;
    state.Restart();
}

}  // namespace engine
