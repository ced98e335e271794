// Base of the countdown labels: while the timer is meant to run, its object is active and time is
// left, a routine shows the time left once a second (game-scaled time); when it runs out the label
// shows zero once and the routine ends. Disabling stops the routine; enabling starts it again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"

namespace kor {

class TimerView : public engine::Component {
public:
    bool HasTimeRemaining() const { return TimeLeftSeconds() > 0; }
    void StartTimer();
    virtual void StopTimer();
    bool IsActive() const { return _isActive; }
    bool IsCounting() const { return _timerRoutine.IsRunning(); }

    virtual float TimeLeftSeconds() const = 0;

protected:
    TimerView() { SetReceivesFrameCalls(false); }

    void OnEnable() override { UpdateState(); }
    void OnDisable() override;

    // Starts a new countdown when time is left and the object is active; otherwise stops it.
    virtual void UpdateState();
    // Shows the time left in seconds.
    virtual void UpdateTime(float timeSpan) = 0;

    bool _isActive = false;

private:
    void StopRoutine();
    engine::Routine CountdownRoutine();

    engine::Coroutine _timerRoutine;
};

}  // namespace kor
