// The track kinds that animate a transform: local and world position (whole or one axis), local
// Euler angles (each angle interpolated as a number, in degrees) and local scale. Grouped in one
// header because each kind is a few lines over the same component.
#pragma once

#include "engine/core/Transform.h"
#include "presentation/tweening/Extensions.h"
#include "presentation/tweening/TweenerTrack.h"

namespace kor::tweening {

// Start and goal are relative to the parent, so a moving parent carries the whole path with it.
class TransformLocalPositionTweenerTrack final : public TweenerTrack<engine::Transform, engine::Vector3> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetLocalPosition(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->LocalPosition();
    }
};

// The start is the local x, not the world one: under an unturned, unscaled parent at x 100, an
// object at world x 130 starts from 30.
class TransformLocalPositionXTweenerTrack final : public TweenerTrack<engine::Transform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateLocalPositionX(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->LocalPosition().x;
    }
};

// The goal is a fixed world point: each write sets the world position, so a parent that moved
// since the last write does not shift the path.
class TransformPositionTweenerTrack final : public TweenerTrack<engine::Transform, engine::Vector3> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::SetWorldPosition(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Position();
    }
};

// Start and goal are world values, so under a turned parent this still works along the world's x
// axis.
class TransformPositionXTweenerTrack final : public TweenerTrack<engine::Transform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdatePositionX(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Position().x;
    }
};

// The start is read in the same world space that is written, so a write at factor 0 does not make
// the object jump.
class TransformPositionYTweenerTrack final : public TweenerTrack<engine::Transform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdatePositionY(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Position().y;
    }
};

// A missing transform skips the write and leaves _from as it was.
class TransformPositionZTweenerTrack final : public TweenerTrack<engine::Transform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdatePositionZ(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Position().z;
    }
};

// The three angles are blended separately, not as a shortest turn: from 350 to 10 degrees the
// angle falls through 180, a turn of 340 back instead of 20 forward. A goal of 370 gives the short
// way.
class TransformRotationTweenerTrack final : public TweenerTrack<engine::Transform, engine::Vector3> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetLocalEulerAngles(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->LocalEulerAngles();
    }
};

class TransformRotationXTweenerTrack final : public TweenerTrack<engine::Transform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateLocalEulerAnglesX(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        // Euler angles can describe one orientation in several ways, so the angle read here may
        // differ from the one last written.
        if (auto* c = TrackComponent()) _from = c->LocalEulerAngles().x;
    }
};

class TransformRotationYTweenerTrack final : public TweenerTrack<engine::Transform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateLocalEulerAnglesY(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->LocalEulerAngles().y;
    }
};

// A goal more than 360 away from the start makes more than a full turn: 0 to 720 spins twice.
class TransformRotationZTweenerTrack final : public TweenerTrack<engine::Transform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateLocalEulerAnglesZ(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->LocalEulerAngles().z;
    }
};

class TransformScaleTweenerTrack final : public TweenerTrack<engine::Transform, engine::Vector3> {
public:
    // Both ends at once (a mirrored building swaps in mirrored scales).
    void SetFromAndTo(engine::Vector3 from, engine::Vector3 to) {
        // A later ResetDynamicFromValue replaces this start with the transform's own scale; the
        // goal stays.
        _from = from;
        _to = to;
    }

    void UpdateComponentValue(float t) override {
        // Writes all three axes, so in one timeline pass it overrides a single-axis scale track
        // stepped before it.
        if (auto* c = TrackComponent()) c->SetLocalScale(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->LocalScale();
    }
};

// From 1 to -1 the x scale passes through 0, where the object is flat, and comes out mirrored.
class TransformScaleXTweenerTrack final : public TweenerTrack<engine::Transform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateLocalScaleX(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->LocalScale().x;
    }
};

// A parent's scale still multiplies the result: under a parent scaled by 2, a goal of 1.5 shows as
// 3.
class TransformScaleYTweenerTrack final : public TweenerTrack<engine::Transform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateLocalScaleY(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->LocalScale().y;
    }
};

// The start is whatever z the transform has when it is read, so earlier writes by other tracks
// count.
class TransformScaleZTweenerTrack final : public TweenerTrack<engine::Transform, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateLocalScaleZ(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->LocalScale().z;
    }
};

}  // namespace kor::tweening
