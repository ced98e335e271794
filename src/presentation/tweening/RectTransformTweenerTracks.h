// The track kinds that animate an interface element's rect transform: its anchored position (2D,
// 3D or one axis) and its world position towards another element, whose position is read at every
// write (a flying currency heads for its counter wherever that counter is).
#pragma once

#include "engine/ui/RectTransform.h"
#include "presentation/tweening/Extensions.h"
#include "presentation/tweening/TweenerTrack.h"

namespace kor::tweening {

// Both ends are 2D, so the depth gets no value here. Without a component the write and the read of
// the start are skipped, and _from keeps its old value.
class AnchoredPositionTweenerTrack final : public TweenerTrack<engine::RectTransform, engine::Vector2> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetAnchoredPosition(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->AnchoredPosition();
    }
};

// Blends x alone. A whole-position track on the same element sets x too, so of the two the one
// stepped last in a timeline pass decides it.
class AnchoredPositionXTweenerTrack final : public TweenerTrack<engine::RectTransform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateAnchoredPositionX(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->AnchoredPosition().x;
    }
};

// The start is the y of the anchored position, so both ends are in anchored units, not world ones.
class AnchoredPositionYTweenerTrack final : public TweenerTrack<engine::RectTransform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateAnchoredPositionY(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->AnchoredPosition().y;
    }
};

class AnchoredPositionZTweenerTrack final : public TweenerTrack<engine::RectTransform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateAnchoredPositionZ(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        // AnchoredPosition() gives only x and y, so the depth has to come from the 3D form.
        if (auto* c = TrackComponent()) _from = extensions::AnchoredPosition3D(*c).z;
    }
};

// The anchored position from x and y of a 3D value (z dropped).
class RectTransformAnchoredPositionTweenerTrack final : public TweenerTrack<engine::RectTransform, engine::Vector3> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) {
            // All three parts are blended but two are used: with a goal of (100, 40, 7), factor 1
            // writes (100, 40).
            const engine::Vector3 v = Interpolate(_from, _to, t);
            c->SetAnchoredPosition({v.x, v.y});
        }
    }

protected:
    void ResetDynamicFromValue() override {
        // The 0 only fills the third part of the value type; it never reaches the element.
        if (auto* c = TrackComponent()) _from = {c->AnchoredPosition().x, c->AnchoredPosition().y, 0};
    }
};

// World position towards the target element's world position, read at every write.
class RectTransformPositionTweenerTrack final
    : public TweenerTrack<engine::RectTransform, engine::Vector3, engine::Handle<engine::RectTransform>> {
public:
    void UpdateComponentValue(float t) override {
        auto* c = TrackComponent();
        const auto* target = _to.Get();
        // _from stays fixed while the far end may move. With a linear blend from x 0 at factor
        // 0.5, a target at 10 gives 5; had it moved to 20, the same factor would give 10. When
        // either element is gone, nothing is written.
        if (c != nullptr && target != nullptr) extensions::SetWorldPosition(*c, Interpolate(_from, target->Position(), t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Position();
    }
};

// The blended value is a float but the goal is held as a handle: the number is the target's x,
// looked up at each write.
class RectTransformPositionXTweenerTrack final
    : public TweenerTrack<engine::RectTransform, float, engine::Handle<engine::RectTransform>> {
public:
    void UpdateComponentValue(float t) override {
        auto* c = TrackComponent();
        const auto* target = _to.Get();
        if (c != nullptr && target != nullptr) extensions::UpdatePositionX(*c, Interpolate(_from, target->Position().x, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Position().x;
    }
};

// Run beside the X kind with another delay or duration, this can bend the path to the target.
class RectTransformPositionYTweenerTrack final
    : public TweenerTrack<engine::RectTransform, float, engine::Handle<engine::RectTransform>> {
public:
    void UpdateComponentValue(float t) override {
        auto* c = TrackComponent();
        const auto* target = _to.Get();
        if (c != nullptr && target != nullptr) extensions::UpdatePositionY(*c, Interpolate(_from, target->Position().y, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Position().y;
    }
};

class RectTransformPositionZTweenerTrack final
    : public TweenerTrack<engine::RectTransform, float, engine::Handle<engine::RectTransform>> {
public:
    void UpdateComponentValue(float t) override {
        auto* c = TrackComponent();
        const auto* target = _to.Get();
        // Start and goal are both world depths, so the two elements may sit under different
        // parents.
        if (c != nullptr && target != nullptr) extensions::UpdatePositionZ(*c, Interpolate(_from, target->Position().z, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Position().z;
    }
};

}  // namespace kor::tweening
