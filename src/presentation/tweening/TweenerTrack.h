// The typed base of every track kind: the animated component (a weak handle: a track whose
// component is gone or not linked writes and reads nothing), its start value (fixed, or read from
// the component when the track starts), and its end value or the object that supplies it.
//   TweenerTrack<engine::Transform, engine::Vector3>                  start and end are vectors
//   TweenerTrack<engine::RectTransform, float, Handle<RectTransform>>  the end is read from a target
#pragma once

#include <cmath>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "foundation/utilities/KorUtilities.h"
#include "presentation/tweening/TweenerTrackBase.h"

namespace kor::tweening {

// The unclamped interpolation of the tracks, per component for vectors, rectangles and colours.
inline float Interpolate(float from, float to, float t) { return from + (to - from) * t; }
inline engine::Vector2 Interpolate(engine::Vector2 from, engine::Vector2 to, float t) { return from + (to - from) * t; }
inline engine::Vector3 Interpolate(engine::Vector3 from, engine::Vector3 to, float t) { return from + (to - from) * t; }
inline engine::Color Interpolate(engine::Color from, engine::Color to, float t) {
    return {Interpolate(from.r, to.r, t), Interpolate(from.g, to.g, t), Interpolate(from.b, to.b, t),
            Interpolate(from.a, to.a, t)};
}
inline engine::Rect Interpolate(const engine::Rect& from, const engine::Rect& to, float t) {
    return {Interpolate(from.x, to.x, t), Interpolate(from.y, to.y, t), Interpolate(from.width, to.width, t),
            Interpolate(from.height, to.height, t)};
}
// An on/off value as the switch kinds read it: 0 and 1 interpolated, on exactly when the result is
// approximately 1 (so a rising switch turns on at the end of its slice, a falling one only at 0).
inline bool InterpolateSwitch(bool from, bool to, float t) {
    return detail::Approximately(Interpolate(from ? 1.0f : 0.0f, to ? 1.0f : 0.0f, t), 1.0f);
}

template <class TComponent, class TValue, class TTarget = TValue>
class TweenerTrack : public TweenerTrackBase {
public:
    TComponent* TrackComponent() const { return _component.Get(); }
    void SetTrackComponent(TComponent* component) { _component = component; }
    bool DynamicFrom() const { return _dynamicFrom; }
    void SetDynamicFrom(bool dynamicFrom) { _dynamicFrom = dynamicFrom; }
    const TValue& From() const { return _from; }
    void SetFrom(TValue from) { _from = std::move(from); }
    const TTarget& To() const { return _to; }
    // The end value (or the object that supplies it); owners retarget a track before they play.
    void SetTarget(TTarget target) { _to = std::move(target); }

    // A start value read from the component is read now (the component is not changed); a fixed
    // one is written at the curve's start.
    void ResetComponentValue() override {
        if (_dynamicFrom) {
            ResetDynamicFromValue();
        } else {
            UpdateComponentValue(Curve().Evaluate(0));
        }
    }

protected:
    // Reads the property from the component into the start value.
    virtual void ResetDynamicFromValue() = 0;

    engine::Handle<TComponent> _component;
    bool _dynamicFrom = false;
    TValue _from{};
    TTarget _to{};
};

}  // namespace kor::tweening
