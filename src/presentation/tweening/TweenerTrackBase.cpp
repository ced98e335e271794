/*
 * Turns a timeline time into a property write: Step ignores times before the delay, takes the
 * start state once through InitializeTrack, then writes the curve's value at CurveInput.
 * ResetTrack leaves the track uninitialized, so the next Step takes the start state again.
 */
#include "presentation/tweening/TweenerTrackBase.h"

#include <algorithm>
#include <cmath>

namespace kor::tweening {

TweenerTrackBase::TweenerTrackBase() { SetReceivesFrameCalls(false); }

void TweenerTrackBase::ResetTrack() {
    _initialized = false;
    ResetComponentValue();
}

void TweenerTrackBase::InitializeTrack() {
    if (_initialized) return;
    ResetComponentValue();
    _initialized = true;
}

float TweenerTrackBase::CurveInput(float time) const {
    // Duration 0: the slice is a single instant, over once its delay is reached.
    const float x = _duration > 0 ? (time - _delay) / _duration : 1.0f;
    switch (_curve.PostWrapMode()) {
        case engine::WrapMode::PingPong: {
            // Folds x into 0..2, then mirrors the upper half: x = 1.25 gives r = 1.25 and an input
            // of 0.75.
            const float r = x - 2.0f * std::floor(x / 2.0f);
            return 1.0f - std::abs(r - 1.0f);
        }
        case engine::WrapMode::Loop:
            return x;
        case engine::WrapMode::Clamp:
            break;
    }
    return std::clamp(x, 0.0f, 1.0f);
}

void TweenerTrackBase::Step(float time) {
    if (time < _delay) return;
    InitializeTrack();
    UpdateComponentValue(_curve.Evaluate(CurveInput(time)));
}

}  // namespace kor::tweening
