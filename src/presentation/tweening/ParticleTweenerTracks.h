// The track kinds that drive particle effects, trails and layout sizes: a particle system's emission
// rate multiplier, a particle system switched on and off, a trail cleared at the end of its slice,
// and the preferred height of a layout element (a list row that grows open).
#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/ui/LayoutElement.h"
#include "presentation/tweening/TweenerTrack.h"

namespace kor::tweening {

// The multiplier of the system's emission rate over time.
class ParticleSystemEmmisionRateOverTimeTweenerTrack final : public TweenerTrack<engine::ParticleSystem, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->Emission().RateOverTimeMultiplier = Interpolate(_from, _to, t);
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Emission().RateOverTimeMultiplier;
    }
};

// A switch: on starts the system when it does not play, off stops it when it plays.
class ParticleSystemToggleTweenerTrack final : public TweenerTrack<engine::ParticleSystem, bool> {
public:
    void UpdateComponentValue(float t) override {
        auto* c = TrackComponent();
        if (c == nullptr) return;
        const bool on = InterpolateSwitch(_from, _to, t);
        if (on && !c->IsPlaying()) c->Play();
        if (!on && c->IsPlaying()) c->Stop();
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->IsPlaying();
    }
};

// Clears the trail once the factor is about 1; the values are not used.
class TrailRendererClearTweenerTrack final : public TweenerTrack<engine::TrailRenderer, bool> {
public:
    void UpdateComponentValue(float t) override {
        auto* c = TrackComponent();
        if (c != nullptr && detail::Approximately(t, 1.0f)) c->Clear();
    }

protected:
    // Reading the start value of this kind clears the trail, so an icon that starts a new flight
    // leaves no streak from where it was before.
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) c->Clear();
    }
};

class LayoutElementPreferredHeightTweenerTrack final : public TweenerTrack<engine::LayoutElement, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetPreferredHeight(Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->PreferredHeight();
    }
};

}  // namespace kor::tweening
