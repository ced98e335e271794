// The track kinds that animate scene objects outside the interface: a sprite renderer's alpha,
// colour and sprite, a frame animation's speed, a camera's orthographic size and viewport; and the on/off kinds that switch an
// object or a behaviour, plus the delay track that only occupies its slice of the timeline.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/tweening/AnimatedSpriteBase.h"
#include "presentation/tweening/Extensions.h"
#include "presentation/tweening/TweenerTrack.h"

namespace kor::tweening {

class SpriteRendererAlphaTweenerTrack final : public TweenerTrack<engine::SpriteRenderer, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateColorAlpha(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->GetColor().a;
    }
};

class SpriteRendererColorTweenerTrack final : public TweenerTrack<engine::SpriteRenderer, engine::Color> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetColor(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->GetColor();
    }
};

// As ImageSpriteTweenerTrack: the sprite `To` once the factor is about 1, never the previous one back.
class SpriteRendererSpriteTweenerTrack final : public TweenerTrack<engine::SpriteRenderer, const engine::Sprite*> {
public:
    void UpdateComponentValue(float t) override {
        auto* c = TrackComponent();
        if (c != nullptr && detail::Approximately(t, 1.0f)) c->SetSprite(_to);
    }

protected:
    void ResetDynamicFromValue() override {}
};

// The frames per second of a frame animation.
class AnimatedSpriteFrameRateTweenerTrack final : public TweenerTrack<AnimatedSpriteBase, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetFPS(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->FPS();
    }
};

class CameraOrthographicSizeTweenerTrack final : public TweenerTrack<engine::Camera, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetOrthographicSize(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->OrthographicSize();
    }
};

class CameraViewPortRectTweenerTrack final : public TweenerTrack<engine::Camera, engine::Rect> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetViewportRect(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->ViewportRect();
    }
};

// Writes nothing: the track only makes the timeline at least as long as its slice.
class DelayTweenerTrack final : public TweenerTrack<engine::Component, bool> {
public:
    void UpdateComponentValue(float) override {}

protected:
    void ResetDynamicFromValue() override {}
};

// The active state of the component's object (a switch).
class GameObjectToggleTweenerTrack final : public TweenerTrack<engine::Component, bool> {
public:
    void UpdateComponentValue(float t) override {
        auto* c = TrackComponent();
        if (c == nullptr) return;
        const bool on = InterpolateSwitch(_from, _to, t);
        if (c->GetGameObject().ActiveSelf() != on) c->GetGameObject().SetActive(on);
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->GetGameObject().ActiveSelf();
    }
};

// The enabled flag of a behaviour (a switch).
class MonoBehaviourToggleTweenerTrack final : public TweenerTrack<engine::Component, bool> {
public:
    void UpdateComponentValue(float t) override {
        auto* c = TrackComponent();
        if (c == nullptr) return;
        const bool on = InterpolateSwitch(_from, _to, t);
        if (c->Enabled() != on) c->SetEnabled(on);
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Enabled();
    }
};

}  // namespace kor::tweening
