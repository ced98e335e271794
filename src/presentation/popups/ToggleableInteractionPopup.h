// A popup whose buttons can be switched off while it waits for an answer (a server, a purchase):
// while not interactable its close button and background taps do nothing, and it closes itself with
// ForceClose when the answer comes. Every opening starts interactable.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "presentation/popups/Popup.h"

namespace kor {

class ToggleableInteractionPopup : public Popup {
public:
    // Scene side (not owned).
    void AddButton(engine::Button& button) { _buttons.emplace_back(&button); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) {
        _interactable = interactable;
        for (const engine::Handle<engine::Button>& button : _buttons)
            if (engine::Button* target = button.Get()) target->SetInteractable(interactable);
    }

    void Open(PopupRequestPtr request) override {
        Popup::Open(std::move(request));
        SetInteractable(true);
    }
    void OnCloseClicked() override {
        if (_interactable) Popup::OnCloseClicked();
    }
    // The base close handling, whatever the flag and whatever a subclass's own close does.
    void ForceClose() { Popup::OnCloseClicked(); }

private:
    std::vector<engine::Handle<engine::Button>> _buttons;
    bool _interactable = true;
};

}  // namespace kor
