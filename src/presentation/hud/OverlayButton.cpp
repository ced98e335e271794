/*
 * Connects an engine button to a replaceable action: the listener added in SetParts stays for the
 * component's life or until the next SetParts, while Initialize swaps the action, picture and
 * pressability behind it.
 */
#include "presentation/hud/OverlayButton.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace kor {

void OverlayButton::SetParts(engine::Image* image, const engine::Sprite* activeSprite,
                             const engine::Sprite* inactiveSprite, engine::Button* button) {
    // A listener id of 0 means none is registered. The old button is released before the new one
    // is stored, so one press cannot reach this component through two buttons.
    if (engine::Button* old = _buttonComponent.Get(); old != nullptr && _clickListener != 0) {
        old->OnClick().RemoveListener(_clickListener);
    }
    _image = image;
    _activeSprite = activeSprite;
    _inactiveSprite = inactiveSprite;
    _buttonComponent = button;
    _clickListener = button != nullptr ? button->OnClick().AddListener([this] { OnClick(); }) : 0;
}

void OverlayButton::Initialize(bool active, std::function<void()> onClick) {
    _onClick = std::move(onClick);
    if (engine::Image* image = _image.Get()) image->SetSprite(active ? _activeSprite : _inactiveSprite);
    if (engine::Button* button = _buttonComponent.Get()) button->SetInteractable(active);
}

void OverlayButton::OnClick() {
    if (_onClick) _onClick();
}

// The listener captured this component's address, so it must not outlive it on a button that still
// exists.
void OverlayButton::OnDestroy() {
    if (engine::Button* button = _buttonComponent.Get(); button != nullptr && _clickListener != 0) {
        button->OnClick().RemoveListener(_clickListener);
    }
}

}  // namespace kor
