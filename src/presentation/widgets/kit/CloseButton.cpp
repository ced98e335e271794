#include "presentation/widgets/kit/CloseButton.h"

#include <utility>

#include "presentation/widgets/kit/Palette.h"

namespace kor::kit {

Button CloseButton::Create(engine::GameObject& panel, std::function<void()> onClick, int signFontSize) {
    Button close = Button::Create("CloseButton", panel, {1, 1}, Sizes::CloseButton, Palette::Red, std::move(onClick),
                                  {.fontSize = signFontSize});
    close.Label->SetText("\u00D7");
    return close;
}

}  // namespace kor::kit
