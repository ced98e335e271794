/*
 * Fades a full-screen layer and scales its background in coroutines, and switches the camera and
 * the tap blocking along with it. Each show or hide first calls StopCurrent, so one fade at most
 * is running and they do not fight over opacity; an animated show that completes pushes a spinner
 * request, which the next transition pops. _showing turns true before a fade-in starts and false
 * only after a fade-out has ended.
 */
#include "presentation/cinematic/CinematicEffect.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "presentation/popups/SpinnerManager.h"

namespace kor {

void CinematicEffect::Awake() {
    SingletonComponent<CinematicEffect>::Awake();
    if (IsDestroyRequested()) return;
    HideInstant();
}

void CinematicEffect::StopCurrent() {
    if (_fadeRoutine.IsRunning()) StopCoroutine(_fadeRoutine);
    _fadeRoutine = {};
    // Needed here because a completed animated show leaves its spinner request pushed.
    SpinnerManager::PopSpinnerRequest(this);
}

void CinematicEffect::SetShowing(bool showing) {
    _showing = showing;
    if (engine::Component* camera = _camera.Get()) camera->SetEnabled(showing);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetBlocksRaycasts(showing);
}

void CinematicEffect::SetOpacity(float opacity) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(opacity);
}

float CinematicEffect::Opacity() const {
    const engine::CanvasGroup* group = _canvasGroup.Get();
    return group == nullptr ? 0.0f : group->Alpha();
}

void CinematicEffect::SetScale(float scale) {
    if (engine::Transform* background = _background.Get()) background->SetLocalScale({scale, scale, scale});
}

engine::Coroutine CinematicEffect::ShowAnimated(bool scaleUp) {
    StopCurrent();
    _fadeRoutine = StartCoroutine(ShowRoutine(scaleUp ? MinScale : MaxScale));
    return _fadeRoutine;
}

engine::Coroutine CinematicEffect::HideAnimated(bool scaleUp) {
    StopCurrent();
    _fadeRoutine = StartCoroutine(HideRoutine(scaleUp ? MaxScale : MinScale));
    return _fadeRoutine;
}

void CinematicEffect::ShowInstant() {
    StopCurrent();
    SetShowing(true);
    SetOpacity(1);
}

void CinematicEffect::HideInstant() {
    StopCurrent();
    SetShowing(false);
    SetOpacity(0);
}

engine::Routine CinematicEffect::ShowRoutine(float fromScale) {
    SetShowing(true);
    float elapsed = 0;
    // Real time: the fade does not follow the game clocks' speed-up. The first step runs in the frame
    // of the call.
    while (elapsed < FadeDurationInSeconds) {
        elapsed += engine::Time::UnscaledDeltaTime();
        const float p = elapsed / FadeDurationInSeconds;
        SetOpacity(_fadeCurve.Evaluate(p));
        // From scale 3, at 0.6 seconds p is 0.5 and the scale is 3 + 2 * 0.5 = 4. The last step
        // can carry p past 1, and the limit keeps the picture from overshooting LoadScale.
        SetScale(fromScale + (LoadScale - fromScale) * std::min(p, 1.0f));
        co_yield engine::NextFrame();
    }
    // The curve can be replaced and need not end at 1, so full opacity is set explicitly.
    SetOpacity(1);
    SpinnerManager::PushSpinnerRequest(this);
}

// Here fromScale is the scale the picture ends at, because p runs down from 1 to 0. With 7, p =
// 0.5 gives 7 + (5 - 7) * 0.5 = 6, and p = 0 gives 7.
engine::Routine CinematicEffect::HideRoutine(float fromScale) {
    SpinnerManager::PopSpinnerRequest(this);
    float remaining = FadeDurationInSeconds;
    while (remaining > 0) {
        remaining -= engine::Time::UnscaledDeltaTime();
        const float p = remaining / FadeDurationInSeconds;
        SetOpacity(_fadeCurve.Evaluate(p));
        SetScale(fromScale + (LoadScale - fromScale) * std::max(p, 0.0f));
        co_yield engine::NextFrame();
    }
    SetOpacity(0);
    SetShowing(false);
}

}  // namespace kor
