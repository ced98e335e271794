/*
 * Builds sorted keyframe lists and samples them. The constructor and AddKey keep the keys in time
 * order, which Evaluate relies on for its binary search. Evaluate first folds an outside time back
 * into the key range, then finds the two neighbouring keys and blends their values and tangents.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Keys at the same time would divide by zero, so their slope is 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

int AnimationCurve::AddKey(Keyframe key) {
    // A key at an already used time goes after its equals, as in the constructor's stable sort.
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), key.Time,
                                     [](float time, const Keyframe& k) { return time < k.Time; });
    return static_cast<int>(_keys.insert(at, key) - _keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty() || std::isnan(time)) return _keys.empty() ? 0.0f : std::nanf("");
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    const float span = last.Time - first.Time;
    if (_keys.size() == 1 || span <= 0) return time < last.Time ? first.Value : last.Value;
    // Bring a time outside the keys back onto them by the wrap mode of that side.
    if (time < first.Time || time > last.Time) {
        const WrapMode mode = time < first.Time ? _preWrapMode : _postWrapMode;
        // fmod of an infinite time is NaN, so infinity holds the end value in every mode.
        if (mode == WrapMode::Clamp || std::isinf(time)) return time < first.Time ? first.Value : last.Value;
        // With keys from 1 to 3, time 3.5 has offset 2.5: Loop leaves 0.5 and samples at 1.5,
        // PingPong mirrors 2.5 to 1.5 and samples at 2.5.
        float offset = std::fmod(time - first.Time, mode == WrapMode::PingPong ? 2 * span : span);
        // fmod keeps the sign of its input, so times before the first key need one period added.
        if (offset < 0) offset += mode == WrapMode::PingPong ? 2 * span : span;
        if (mode == WrapMode::PingPong && offset > span) offset = 2 * span - offset;
        time = first.Time + offset;
    }
    // The segment holding the time: the last key at or before it.
    auto right = std::upper_bound(_keys.begin(), _keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.Time; });
    if (right == _keys.end()) return last.Value;
    if (right == _keys.begin()) return first.Value;
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    const float dt = b.Time - a.Time;
    if (dt <= 0) return b.Value;
    // An infinite tangent would turn the blend below into infinity or NaN.
    if (std::isinf(a.OutTangent) || std::isinf(b.InTangent)) return a.Value;
    const float s = (time - a.Time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The four Hermite weights; tangents are slopes per unit of time, so dt scales them to the
    // segment.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

}  // namespace engine
