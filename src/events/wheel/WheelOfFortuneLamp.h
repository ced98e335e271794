// One of the lamps ringing the wheel of fortune: every second of real time while it shows, it
// switches between its on and off pictures. Lamps that start in opposite states blink in turn.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace engine {
class Sprite;
}

namespace kor {

class WheelOfFortuneLamp final : public engine::Component {
public:
    static constexpr float AnimationDuration = 1.0f;  // seconds of real time between switches

    // Scene side: the lamp's image (not owned) and its two pictures (owned by the sprite library).
    void SetParts(engine::Image* image, const engine::Sprite* onSprite, const engine::Sprite* offSprite) {
        _image = image;
        _onSprite = onSprite;
        _offSprite = offSprite;
    }

    void Initialize(bool on);
    bool IsOn() const { return _on; }

protected:
    void OnEnable() override { _elapsed = 0; }
    void Update() override;

private:
    void Show();

    engine::Handle<engine::Image> _image;
    const engine::Sprite* _onSprite = nullptr;
    const engine::Sprite* _offSprite = nullptr;
    bool _on = false;
    float _elapsed = 0;
};

}  // namespace kor
