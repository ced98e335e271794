// The build confirmation's view: cancel, flip and confirm along the bottom edge.
#include "buildings/confirm/BuildConfirmPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "presentation/popups/PopupOpenAnimation.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"

namespace kor {

BuildConfirmPopup& BuildConfirmPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    BuildConfirmPopup& confirm =
        kit::PopupShell::CreateBare<BuildConfirmPopup>("BuildConfirmPopup", popupCanvas, shell);
    // Click callbacks run after Create has returned, so they reach the popup through this handle
    // and do nothing when Get returns null.
    const engine::Handle<BuildConfirmPopup> handle(&confirm);
    // Capturing by reference is fine here because the lambda is used only inside Create, while
    // shell still exists. The inner click callback outlives that, so it copies handle and click
    // instead.
    const auto button = [&](const char* name, float x, engine::Color color, void (BuildConfirmPopup::*click)(),
                            const char* sign) {
        const kit::Button parts = kit::Button::Create(name, *shell.View, {x, 0.08f}, {150, 90}, color, [handle, click] {
            if (BuildConfirmPopup* c = handle.Get()) (c->*click)();
        });
        parts.Label->SetText(sign);
        return parts.Control;
    };
    button("CancelBuildButton", 0.3f, kit::Palette::Red, &BuildConfirmPopup::OnCancelClicked, "\u00D7");
    // Only the flip button is handed to the popup. The other two need nothing beyond their click
    // callbacks, so their returned controls are dropped.
    confirm.SetMirrorButton(
        button("FlipButton", 0.5f, kit::Palette::Blue, &BuildConfirmPopup::OnFlipClicked, "\u21C4"));
    button("ConfirmBuildButton", 0.7f, kit::Palette::Green, &BuildConfirmPopup::OnFinishClicked, "\u2713");
    // The buttons rise from below the screen's edge.
    PopupOpenAnimation::SlideUp(confirm, *shell.View, 200);
    return confirm;
}

}  // namespace kor
