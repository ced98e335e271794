// A value that rolls from one amount to another over a time along a curve (a currency bar counting
// up after a reward, a wheel-of-fortune total): each frame hands the current decimal value to the
// concrete helper to show. Runs on the engine's scaled frame time, not on a game clock, and pauses
// while its object is inactive.
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "foundation/messaging/Callback.h"
#include "foundation/values/Decimal.h"
#include "foundation/messaging/Event.h"

namespace kor {

class TweenHelper : public engine::Component {
public:
    using FinishedTweeningEventHandler = Callback<void()>;

    void SetCurve(engine::AnimationCurve curve) { _curve = std::move(curve); }
    // The time of the TweenTo forms that take none (seconds).
    float TweenTime() const { return _tweenTime; }
    void SetTweenTime(float seconds) { _tweenTime = seconds; }

    // From the current value in the default time / in `time`.
    void TweenTo(const Decimal& goalValue) { TweenTo(CurrentValue(), goalValue, _tweenTime); }
    void TweenTo(const Decimal& goalValue, float time) { TweenTo(CurrentValue(), goalValue, time); }
    void TweenTo(const Decimal& startValue, const Decimal& goalValue) { TweenTo(startValue, goalValue, _tweenTime); }
    // A time of about 0 shows the goal at once and raises the event within this call.
    void TweenTo(const Decimal& startValue, const Decimal& goalValue, float time);
    // Ends the running tween where it is, without the event; from then on CurrentValue reads as the
    // stopped tween's start value.
    void StopTweening();

    bool Running() const { return CurrentTime < _finishTime; }
    Decimal CurrentValue() const;
    // Time elapsed in the running tween (derived helpers may move it).
    float CurrentTime = 0;

    // Raised when a tween reaches its goal.
    Event<void()> FinishedTweeningEvent;

protected:
    TweenHelper() = default;

    void Awake() override;
    void Update() override;

    // Shows the value.
    virtual void UpdateValue(const Decimal& value) = 0;

private:
    engine::AnimationCurve _curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float _tweenTime = 1;
    Decimal _startValue;
    Decimal _goalValue;
    float _finishTime = 0;
};

}  // namespace kor
