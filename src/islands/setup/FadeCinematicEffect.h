// A plain cover for island changes: a full-screen picture that fades in and out over real time and
// takes every tap while it shows, so nothing reaches the island being swapped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "islands/setup/ICinematicEffect.h"

namespace kor {

class FadeCinematicEffect : public engine::Component, public ICinematicEffect {
public:
    static constexpr float FadeDuration = 0.4f;

    // The picture that covers the screen (not owned; a child of the effect's canvas).
    void SetCover(engine::Image* cover);

    void ShowAnimated(bool scaleUp) override;
    void ShowInstant() override;
    void HideAnimated(bool scaleUp) override;
    bool IsAnimating() const override { return _animating; }
    float Alpha() const { return _alpha; }

protected:
    void Update() override;

private:
    void Apply();

    engine::Handle<engine::Image> _cover;
    float _alpha = 0;
    float _target = 0;
    bool _animating = false;
};

}  // namespace kor
