// The full-screen transition that covers the screen while an island is unloaded and another one (or
// the world map, or a visited player's island) is built behind it: a canvas layer fades in or out over
// 1.2 seconds of real time while a background picture scales, and while it shows it swallows every
// tap. The island loading waits for the show, swaps the island and hides it; the world map and the
// airship wait until it no longer shows. One per game scene, reached through Instance.
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/utilities/SingletonComponent.h"

namespace kor {

class CinematicEffect final : public SingletonComponent<CinematicEffect> {
public:
    static constexpr float FadeDurationInSeconds = 1.2f;
    static constexpr float MinScale = 3;
    static constexpr float LoadScale = 5;
    static constexpr float MaxScale = 7;

    // Scene side (not owned): the component that draws the effect (enabled exactly while the effect
    // shows or animates; may be null), the layer whose alpha is the opacity, the background picture.
    // Handed in while hidden and idle (as after creation), they take the hidden state at once.
    void SetCamera(engine::Component* camera) {
        _camera = camera;
        if (!_showing && camera != nullptr) camera->SetEnabled(false);
    }
    void SetCanvasGroup(engine::CanvasGroup* group) {
        _canvasGroup = group;
        if (!_showing && group != nullptr) {
            group->SetAlpha(0);
            group->SetBlocksRaycasts(false);
        }
    }
    void SetBackground(engine::Transform* background) { _background = background; }
    void SetFadeCurve(engine::AnimationCurve curve) { _fadeCurve = std::move(curve); }

    // Fades in; the picture grows from 3 to 5 (scaleUp) or shrinks from 7 to 5. A handle to wait for.
    engine::Coroutine ShowAnimated(bool scaleUp);
    // Fades out; the picture grows from 5 to 7 (scaleUp) or shrinks from 5 to 3.
    engine::Coroutine HideAnimated(bool scaleUp);
    // Shown at once (the picture keeps its scale), and hidden at once.
    void ShowInstant();
    void HideInstant();
    // From the start of a show until the end of a hide.
    bool IsShowing() const { return _showing; }
    float Opacity() const;

protected:
    void Awake() override;

private:
    void StopCurrent();
    void SetShowing(bool showing);
    void SetOpacity(float opacity);
    void SetScale(float scale);
    engine::Routine ShowRoutine(float fromScale);
    engine::Routine HideRoutine(float fromScale);

    engine::Handle<engine::Component> _camera;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::Transform> _background;
    engine::AnimationCurve _fadeCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Coroutine _fadeRoutine;
    bool _showing = false;
};

}  // namespace kor
