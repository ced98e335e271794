// One track of a tweener's timeline: a component that animates one property of another component
// over its own slice of the timeline (from its delay, for its duration), shaped by a curve. The
// tweener owns no values: it tells each track where on the timeline it stands (Step), and the track
// writes its property for the curve's output, 0 meaning the start value and 1 the end value.
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"

namespace kor::tweening {

class TweenerTrackBase : public engine::Component {
public:
    float Delay() const { return _delay; }
    void SetDelay(float delay) { _delay = delay; }
    float Duration() const { return _duration; }
    void SetDuration(float duration) { _duration = duration; }
    float EndTime() const { return _delay + _duration; }
    const engine::AnimationCurve& Curve() const { return _curve; }
    void SetCurve(engine::AnimationCurve curve) { _curve = std::move(curve); }

    // Writes the property for an interpolation factor (the curve's output; not clamped, so a curve
    // that overshoots 0..1 overshoots the values).
    virtual void UpdateComponentValue(float evaluatedTime) = 0;
    // Brings the track to its start state (or, for a start value read from the component, reads it).
    virtual void ResetComponentValue() = 0;

    // Marks the track uninitialized and resets it.
    void ResetTrack();
    // Resets the track unless it has taken its start state in this playback already.
    void InitializeTrack();
    bool IsInitialized() const { return _initialized; }

    // The tweener's central step, for the timeline point `time`: nothing before the delay; otherwise
    // the track takes its start state on its first step, then writes the curve at its progress (read
    // through the curve's post-wrap mode: held at 1, repeated, or back and forth).
    void Step(float time);

    // The curve input for a progress x = (time − delay) / duration under the curve's post-wrap mode.
    // A track of duration 0 (or less) has reached its end as soon as its delay is reached: x is 1
    // there, never 0/0.
    float CurveInput(float time) const;

protected:
    TweenerTrackBase();

private:
    float _delay = 0;
    float _duration = 1;
    engine::AnimationCurve _curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool _initialized = false;
};

}  // namespace kor::tweening
