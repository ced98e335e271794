// The frame clock (static facade): frame durations, scaled and unscaled time since start, real time
// since start-up and the frame count. The frame reads the clock once at its start; every value
// stays fixed for the whole frame except RealtimeSinceStartup, which reads the clock on each call.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Clock.h"

namespace engine {

class Time {
public:
    // Scaled duration of this frame: the unscaled one clamped to MaximumDeltaTime, times TimeScale.
    static float DeltaTime();
    // Real duration of this frame (not clamped, not scaled).
    static float UnscaledDeltaTime();
    // Sum of DeltaTime over the frames since start (the time scaled waits use).
    static double ScaledTime();
    // Sum of UnscaledDeltaTime over the frames since start.
    static double UnscaledTime();
    // Real seconds since start-up, read from the clock now.
    static double RealtimeSinceStartup();
    // Real seconds since start-up at which this frame began (fixed for the frame).
    static double FrameStartRealtime();
    // The frame being run (1 in the first frame; 0 before any).
    // Inline: every routine's every yield reads it.
    static std::int64_t FrameCount() { return _frameCount; }

    // 1 = real time, 0 = paused; negative values are clamped to 0.
    static float TimeScale();
    static void SetTimeScale(float scale);

    // Longest frame the scaled time accounts for (a long hitch does not jump game time). 1/3 s.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Frames per second the loop aims for; 0 or less: the platform's default (60).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Replaces the real-time source (nullptr: the steady clock) and restarts the time since start-up.
    static void SetClock(std::shared_ptr<Clock> clock);
    static const Clock& GetClock();

    // The frame's start: reads the clock and advances the frame values (called by the engine frame).
    static void BeginFrame();
    // Back to the start: frame 0, scale 1, times 0, default limits (keeps the clock).
    static void Reset();

private:
    inline static std::int64_t _frameCount = 0;  // main thread only
};

}  // namespace engine
