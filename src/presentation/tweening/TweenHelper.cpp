/*
 * Update moves the elapsed time on, CurrentValue turns it into an amount through the curve, and
 * UpdateValue shows it, until the elapsed time reaches the finish time. TweenTo begins a new run
 * and StopTweening breaks it off.
 */
#include "presentation/tweening/TweenHelper.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/utilities/KorUtilities.h"

namespace kor {

namespace {
bool AboutZero(float value) { return std::abs(value) < std::numeric_limits<float>::denorm_min() * 8.0f; }
}  // namespace

void TweenHelper::Awake() {
    // Nothing runs until the first tween, and the value reads as its (zero) goal.
    _finishTime = _tweenTime;
    CurrentTime = _tweenTime;
}

Decimal TweenHelper::CurrentValue() const {
    // Keeps the division below from having a zero divisor.
    if (AboutZero(_finishTime)) return _goalValue;
    const float x = _curve.Evaluate(CurrentTime / _finishTime);
    if (std::isnan(x)) {
        engine::Log::Error("TweenHelper CurveResult is NaN after evaluating " + std::to_string(CurrentTime) + " / " +
                           std::to_string(_finishTime));
        return _goalValue;
    }
    // From 100 to 300, a curve result of 0.25 gives 100 + 0.25 * 200 = 150.
    return _startValue + Decimal::FromFloat(x) * (_goalValue - _startValue);
}

void TweenHelper::TweenTo(const Decimal& startValue, const Decimal& goalValue, float time) {
    _startValue = startValue;
    _goalValue = goalValue;
    _finishTime = time;
    if (AboutZero(time)) {
        UpdateValue(goalValue);
        FinishedTweeningEvent.Invoke();
        return;
    }
    CurrentTime = 0;
}

// So low that Update returns early; the ratio in CurrentValue is then about 0.
void TweenHelper::StopTweening() { _finishTime = std::numeric_limits<float>::lowest(); }

void TweenHelper::Update() {
    if (!(_finishTime > CurrentTime)) return;
    CurrentTime += engine::Time::DeltaTime();
    UpdateValue(CurrentValue());
    // Raised last, after the value is shown, so a handler can start another tween without this
    // frame touching it.
    if (_finishTime <= CurrentTime) FinishedTweeningEvent.Invoke();
}

}  // namespace kor
