// A keyframed curve of one float over time: animations read it to shape their progress (ease in and
// out, overshoot, bounce). Between two keys the value follows a cubic Hermite segment set by the
// keys' values and tangents (an infinite tangent holds the left key's value, a step); before the
// first key and after the last one the wrap modes decide: hold the end value, repeat the curve, or
// repeat it back and forth. A curve without keys is 0 everywhere.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;   // slope arriving at the key
    float OutTangent = 0;  // slope leaving the key
};

enum class WrapMode {
    Clamp,     // hold the first / last key's value
    Loop,      // start the curve again
    PingPong,  // run the curve backwards, then forwards again
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // From (t0, v0) to (t1, v1) with flat tangents: 3u² − 2u³ between the keys.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // The same value everywhere (one key at 0).
    static AnimationCurve Constant(float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Adds a key, keeping the keys sorted; returns its index.
    int AddKey(Keyframe key);

    WrapMode PreWrapMode() const { return _preWrapMode; }
    void SetPreWrapMode(WrapMode mode) { _preWrapMode = mode; }
    WrapMode PostWrapMode() const { return _postWrapMode; }
    void SetPostWrapMode(WrapMode mode) { _postWrapMode = mode; }

private:
    std::vector<Keyframe> _keys;
    WrapMode _preWrapMode = WrapMode::Clamp;
    WrapMode _postWrapMode = WrapMode::Clamp;
};

}  // namespace engine
