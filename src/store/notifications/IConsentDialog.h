// The platform's native message dialog that the consent request shows: a title, a message and a row
// of buttons, one of them the default; the answer is the index of the button pressed. Desktop builds
// have the stand-in DesktopConsentDialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kor {

class IConsentDialog {
public:
    using PressedHandler = std::function<void(std::size_t buttonIndex)>;

    virtual ~IConsentDialog() = default;

    virtual void Show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                      std::size_t defaultButton, PressedHandler onPressed) = 0;
};

}  // namespace kor
