// The track kinds that animate interface graphics and groups: an image's alpha, colour, fill and
// sprite, a label's alpha and colour, its outline's and shadow's alpha and colour, a canvas group's
// alpha and interactable switch.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/tweening/Extensions.h"
#include "presentation/tweening/TweenerTrack.h"

namespace kor::tweening {

// Like the other tracks here, it does nothing when TrackComponent gives null. UpdateComponentValue
// writes the value between _from and _to for the factor t, and ResetDynamicFromValue replaces
// _from with the component's present value, so that the change begins where the component stands.
class ImageAlphaTweenerTrack final : public TweenerTrack<engine::Image, float> {
public:
    void UpdateComponentValue(float t) override {
        // The colour is read afresh at each update, so red, green and blue set elsewhere in the
        // meantime are kept.
        if (auto* c = TrackComponent()) extensions::UpdateColorAlpha(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->GetColor().a;
    }
};

// The whole colour is written, alpha included. If an alpha track drives the same image, whichever
// updates last decides the alpha.
class ImageColorTweenerTrack final : public TweenerTrack<engine::Image, engine::Color> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetColor(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->GetColor();
    }
};

// Only the fill amount is touched, so this can run beside a colour or alpha track on the same
// image.
class ImageFillTweenerTrack final : public TweenerTrack<engine::Image, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetFillAmount(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->FillAmount();
    }
};

// Shows the sprite `To` once the factor is about 1; the previous sprite is never put back (also not
// in reverse), so the start value is not used.
class ImageSpriteTweenerTrack final : public TweenerTrack<engine::Image, const engine::Sprite*> {
public:
    void UpdateComponentValue(float t) override {
        auto* c = TrackComponent();
        // The comparison is approximate because a factor built up from float steps may miss 1
        // slightly. At t = 0.5 nothing is written and the image keeps its sprite.
        if (c != nullptr && detail::Approximately(t, 1.0f)) c->SetSprite(_to);
    }

protected:
    void ResetDynamicFromValue() override {}
};

// This goes through the Text overload of UpdateColorAlpha and leaves the label's red, green and
// blue as they are.
class TextAlphaTweenerTrack final : public TweenerTrack<engine::Text, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateColorAlpha(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->GetColor().a;
    }
};

// Both end values carry an alpha of their own, so a change of hue alone needs the same alpha in
// _from and _to.
class TextColorTweenerTrack final : public TweenerTrack<engine::Text, engine::Color> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetColor(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->GetColor();
    }
};

// There is no overload for outlines: the call binds to the Shadow one, which works because an
// outline is a shadow. It changes the effect colour, not the colour of the label itself.
class OutlineAlphaTweenerTrack final : public TweenerTrack<engine::Outline, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateColorAlpha(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->EffectColor().a;
    }
};

// The effect colour is replaced as a whole, so its alpha follows this track too.
class OutlineColorTweenerTrack final : public TweenerTrack<engine::Outline, engine::Color> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetEffectColor(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->EffectColor();
    }
};

// The start value is read from EffectColor, the same property that UpdateColorAlpha writes for a
// shadow; the two must stay in step.
class ShadowAlphaTweenerTrack final : public TweenerTrack<engine::Shadow, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) extensions::UpdateColorAlpha(*c, Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->EffectColor().a;
    }
};

// As with the outline, the alpha is part of the written colour and overrides what an alpha track
// set earlier in the same frame.
class ShadowColorTweenerTrack final : public TweenerTrack<engine::Shadow, engine::Color> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetEffectColor(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->EffectColor();
    }
};

// A group has a single alpha value and no colour, so it is set directly without a read first.
class CanvasGroupAlphaTweenerTrack final : public TweenerTrack<engine::CanvasGroup, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetAlpha(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Alpha();
    }
};

// A switch has no values in between, so InterpolateSwitch picks one of the two states for the
// factor instead of blending them.
class CanvasGroupInteractableTweenerTrack final : public TweenerTrack<engine::CanvasGroup, bool> {
public:
    void UpdateComponentValue(float t) override {
        auto* c = TrackComponent();
        if (c == nullptr) return;
        const bool on = InterpolateSwitch(_from, _to, t);
        // The setter is called only when the state really changes, not at every update of the
        // track.
        if (c->Interactable() != on) c->SetInteractable(on);
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Interactable();
    }
};

}  // namespace kor::tweening
