// The frame of a popup built in code: its root over the whole popup canvas carrying the popup
// component, the view the popup shows and hides inside it, and (for a panel popup) the cream panel
// in the view's middle, which grows in as the popup opens and shrinks away as it closes. Taps beside
// the panel reach the modal background below, which closes a dismissable popup.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "presentation/popups/PopupOpenAnimation.h"

namespace kor::kit {

struct PopupShell {
    engine::GameObject* Root = nullptr;
    engine::GameObject* View = nullptr;
    engine::GameObject* Panel = nullptr;  // null for a popup without a panel

    // The popup `name` (a TPopup on its root) with its view and its growing panel of `panelSize`
    // pixels; `shell` receives the parts.
    template <class TPopup>
    static TPopup& Create(const std::string& name, engine::GameObject& canvas, engine::Vector2 panelSize,
                          PopupShell& shell) {
        TPopup& popup = CreateBare<TPopup>(name, canvas, shell);
        shell.Panel = &AddPanel(*shell.View, panelSize);
        PopupOpenAnimation::Grow(popup, *shell.Panel);
        return popup;
    }
    // The popup and its view only: the caller lays out the view and gives it its animation.
    template <class TPopup>
    static TPopup& CreateBare(const std::string& name, engine::GameObject& canvas, PopupShell& shell) {
        shell = Frame(name, canvas);
        auto& popup = shell.Root->AddComponent<TPopup>();
        popup.SetView(shell.View);
        return popup;
    }

    // The root named `name` and its "View", both over the whole canvas.
    static PopupShell Frame(const std::string& name, engine::GameObject& canvas);
    // The cream "Panel" of `size` pixels in the view's middle, mirrored in right-to-left languages.
    static engine::GameObject& AddPanel(engine::GameObject& view, engine::Vector2 size);
};

}  // namespace kor::kit
