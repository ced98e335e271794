// A button inside an overlay (the row over a selected building, the island-selected overlay): it
// shows its active or inactive picture, can be pressed only while active, and runs its action.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace kor {

class OverlayButton : public engine::Component {
public:
    OverlayButton() { SetReceivesFrameCalls(false); }

    // The parts (not owned); the button's click is bound to OnClick.
    void SetParts(engine::Image* image, const engine::Sprite* activeSprite, const engine::Sprite* inactiveSprite,
                  engine::Button* button);

    void Initialize(bool active, std::function<void()> onClick);
    // Runs the action when one is set.
    void OnClick();

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::Image> _image;
    const engine::Sprite* _activeSprite = nullptr;    // not owned: the sprite library's
    const engine::Sprite* _inactiveSprite = nullptr;  // not owned
    engine::Handle<engine::Button> _buttonComponent;
    int _clickListener = 0;
    std::function<void()> _onClick;
};

}  // namespace kor
