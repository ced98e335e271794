/*
 * Drives three effects from one per-frame Update on unscaled time: the pop-in, the wiggle and the
 * excess count. The other methods start them by setting a timer to 0, and Update advances each one
 * and writes the picture's scale and angle together.
 */
#include "events/fishing/FishResultItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kor {

namespace {

constexpr float PopInSeconds = 0.2f;

}  // namespace

void FishResultItem::Initialize() {
    _excessShown = false;
    if (_textGroup != nullptr) _textGroup->SetActive(false);
    SetExcess(0);
    // Equal to the shown value, so Update has nothing to count until ShowExcessText sets a target.
    _excessTarget = 0;
    _popIn = 0;
}

void FishResultItem::ShowExcessText(std::int32_t excess, float duration) {
    _excessShown = true;
    if (_textGroup != nullptr) _textGroup->SetActive(true);
    _excessTarget = excess;
    _excessDuration = duration;
    _excessElapsed = 0;
    // Update counts only over a positive duration, so the end value is written here.
    if (duration <= 0) SetExcess(excess);
}

void FishResultItem::PlaySpriteAnimation() { _wiggle = 0; }

void FishResultItem::SetExcess(std::int32_t value) {
    _excessValue = value;
    if (_excessText != nullptr) _excessText->SetText("+" + std::to_string(value));
}

void FishResultItem::Update() {
    const float dt = engine::Time::UnscaledDeltaTime();
    if (_excessValue != _excessTarget && _excessDuration > 0) {
        _excessElapsed += dt;
        const float t = std::min(1.0f, _excessElapsed / _excessDuration);
        // For an excess of 7, half the duration gives 3.5, shown as "+4"; at t = 1 the target is
        // reached and counting ends.
        SetExcess(static_cast<std::int32_t>(std::lround(static_cast<float>(_excessTarget) * t)));
    }
    if (_picture == nullptr) return;
    float scale = 1;
    if (_popIn >= 0) {
        _popIn += dt;
        scale = std::min(1.0f, _popIn / PopInSeconds);
        if (_popIn >= PopInSeconds) _popIn = -1;
    }
    float angle = 0;
    if (_wiggle >= 0) {
        _wiggle += dt;
        // Two full swings that fade linearly: at 0.05 s the sine is 1 and the fade 0.875, giving
        // 15.75 degrees.
        angle = 18.0f * std::sin(_wiggle / WiggleSeconds * 6.2831853f * 2) * (1 - _wiggle / WiggleSeconds);
        if (_wiggle >= WiggleSeconds) _wiggle = -1;
    }
    _picture->SetLocalScale({scale, scale, 1});
    _picture->SetLocalEulerAngles({0, 0, angle});
}

}  // namespace kor
