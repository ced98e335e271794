// The open and close animations of the game's popups, built in code for the popups whose scenes are
// built in code: a panel that grows in from a little smaller, and a bar along the screen's bottom edge
// that slides up into place. Both are open tweeners only, so closing plays the same animation
// backwards and the popup closes when it has run out (Popup::PlayCloseAnimation).
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace kor {

class Popup;

namespace tweening {
class Tweener;
}  // namespace tweening

class PopupOpenAnimation {
public:
    // How long an opening takes (game-clock seconds), and the scale a growing panel starts from.
    static constexpr float GrowSeconds = 0.2f;
    static constexpr float ClosedScale = 0.85f;
    static constexpr float SlideSeconds = 0.25f;

    PopupOpenAnimation() = delete;

    // The panel (an object of the popup's view) grows from ClosedScale to its full size.
    static tweening::Tweener& Grow(Popup& popup, engine::GameObject& panel);
    // The bar (an interface element of the popup's view) rises from `distance` units below where it
    // stands now.
    static tweening::Tweener& SlideUp(Popup& popup, engine::GameObject& bar, float distance);
};

}  // namespace kor
