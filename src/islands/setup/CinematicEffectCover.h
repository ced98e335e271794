// The islands view's cover over the game scene's cinematic effect: shows and hides it and tells
// whether its last show or hide still runs.
#pragma once

#include "engine/core/Coroutine.h"
#include "islands/setup/ICinematicEffect.h"
#include "presentation/cinematic/CinematicEffect.h"

namespace kor {

class CinematicEffectCover final : public ICinematicEffect {
public:
    void ShowAnimated(bool scaleUp) override {
        if (CinematicEffect::IsAvailable()) _running = CinematicEffect::Instance()->ShowAnimated(scaleUp);
    }
    void ShowInstant() override {
        if (CinematicEffect::IsAvailable()) CinematicEffect::Instance()->ShowInstant();
    }
    void HideAnimated(bool scaleUp) override {
        if (CinematicEffect::IsAvailable()) _running = CinematicEffect::Instance()->HideAnimated(scaleUp);
    }
    void HideInstant() override {
        if (CinematicEffect::IsAvailable()) CinematicEffect::Instance()->HideInstant();
    }
    bool IsAnimating() const override { return _running.IsRunning(); }

private:
    engine::Coroutine _running;
};

}  // namespace kor
