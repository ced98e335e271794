// The desktop's stand-in for the native consent dialog: it keeps the dialog it was asked to show
// (title, message, buttons, the default) and answers when Press is called, as the player's press
// would; showing another dialog replaces the one kept. Main thread only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "store/notifications/IConsentDialog.h"

namespace kor {

class DesktopConsentDialog final : public IConsentDialog {
public:
    struct Shown {
        std::string Title;
        std::string Message;
        std::vector<std::string> Buttons;
        std::size_t DefaultButton = 0;
    };

    void Show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
              std::size_t defaultButton, PressedHandler onPressed) override {
        _shown = Shown{title, message, std::move(buttons), defaultButton};
        _onPressed = std::move(onPressed);
    }

    // The dialog showing now; none after a press.
    const std::optional<Shown>& Showing() const { return _shown; }
    // Presses a button of the dialog showing; false when none shows or the index is not a button.
    bool Press(std::size_t buttonIndex) {
        if (!_shown || buttonIndex >= _shown->Buttons.size()) return false;
        PressedHandler handler = std::move(_onPressed);
        _shown.reset();
        if (handler) handler(buttonIndex);
        return true;
    }

private:
    std::optional<Shown> _shown;
    PressedHandler _onPressed;
};

}  // namespace kor
