// A bounded wait for the answer to a started ad: an ad network or the publisher's plugin that never
// reports the end of a show would otherwise keep the placement busy and the restart guard (the
// critical process) registered for the rest of the game. The wait is counted on the game's frames:
// each frame adds its unscaled duration, at most MaxFrameSeconds, so the time the application spends
// in the background while a video plays full-screen does not use the wait up at once when it comes
// back.
#pragma once

#include "foundation/messaging/Callback.h"
#include "foundation/routines/RoutineRunner.h"

namespace kor {

class AdAnswerTimeout {
public:
    // Long enough for any rewarded video with its end card.
    static constexpr float DefaultSeconds = 90.0f;
    static constexpr float MaxFrameSeconds = 0.25f;

    // The runner is not owned and must outlive the timeout's running wait (the game releases the
    // runner first, which ends the wait without calling it).
    explicit AdAnswerTimeout(RoutineRunner& runner, float seconds = DefaultSeconds)
        : _runner(&runner), _seconds(seconds) {}
    ~AdAnswerTimeout() { Stop(); }
    AdAnswerTimeout(const AdAnswerTimeout&) = delete;
    AdAnswerTimeout& operator=(const AdAnswerTimeout&) = delete;

    // Starts the wait (replacing a running one); `onExpired` runs once when it is over unless Stop
    // comes first.
    void Start(Callback<void()> onExpired);
    void Stop();
    bool IsRunning() const { return _routine && _runner->IsRunning(_routine); }
    float Seconds() const { return _seconds; }

private:
    engine::Routine Wait(Callback<void()> onExpired);

    RoutineRunner* _runner;  // not owned
    float _seconds;
    RoutineRunner::RoutineId _routine;
};

}  // namespace kor
