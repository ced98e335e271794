/*
 * Blinks a lamp by adding up frame time and swapping its sprite at each full interval.
 */
#include "events/wheel/WheelOfFortuneLamp.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace kor {

void WheelOfFortuneLamp::Initialize(bool on) {
    _on = on;
    _elapsed = 0;
    Show();
}

void WheelOfFortuneLamp::Update() {
    _elapsed += engine::Time::UnscaledDeltaTime();
    if (_elapsed < AnimationDuration) return;
    // Keeping the remainder stops drift: 1.02 seconds leaves 0.02 towards the next switch.
    _elapsed -= AnimationDuration;
    _on = !_on;
    Show();
}

void WheelOfFortuneLamp::Show() {
    if (engine::Image* image = _image.Get()) image->SetSprite(_on ? _onSprite : _offSprite);
}

}  // namespace kor
