/*
 * Moves one alpha value towards a target of 0 or 1 and writes it to the cover picture. The show
 * and hide calls only set the target; Update does the stepping, and each change goes through
 * Apply.
 */
#include "islands/setup/FadeCinematicEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace kor {

void FadeCinematicEffect::SetCover(engine::Image* cover) {
    _cover = cover;
    Apply();
}

void FadeCinematicEffect::ShowAnimated(bool) {
    _target = 1;
    // The fade starts from the current alpha, so a show during a hide turns round without a jump.
    _animating = _alpha < 1;
    Apply();
}

void FadeCinematicEffect::ShowInstant() {
    _alpha = _target = 1;
    _animating = false;
    Apply();
}

void FadeCinematicEffect::HideAnimated(bool) {
    _target = 0;
    _animating = _alpha > 0;
    Apply();
}

void FadeCinematicEffect::Update() {
    if (!_animating) return;
    // A frame of 0.1 s gives a step of 0.25, so a full fade takes four such frames.
    const float step = engine::Time::UnscaledDeltaTime() / FadeDuration;
    // Clamping to the target makes the last step land exactly on it, which the equality test below
    // relies on.
    _alpha = _target > _alpha ? std::min(_target, _alpha + step) : std::max(_target, _alpha - step);
    if (_alpha == _target) _animating = false;
    Apply();
}

void FadeCinematicEffect::Apply() {
    engine::Image* cover = _cover.Get();
    if (cover == nullptr) return;
    engine::Color color = cover->GetColor();
    color.a = _alpha;
    cover->SetColor(color);
    // Shown or showing: the cover takes the taps.
    const bool covering = _alpha > 0 || _target > 0;
    // A show blocks taps from its first call, while alpha is still 0; a hide releases them once
    // alpha reaches 0.
    cover->SetRaycastTarget(covering);
    if (cover->GetGameObject().ActiveSelf() != covering) cover->GetGameObject().SetActive(covering);
}

}  // namespace kor
