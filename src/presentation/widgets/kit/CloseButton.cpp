#include "presentation/widgets/kit/CloseButton.h"

#include <utility>

#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/Skin.h"

namespace kor::kit {

Button CloseButton::Create(engine::GameObject& panel, std::function<void()> onClick, int signFontSize) {
    Button close = Button::Create("CloseButton", panel, {1, 1}, Sizes::CloseButton, Palette::Red, std::move(onClick),
                                  {.fontSize = signFontSize});
    // The kit's close picture holds the cross; the sign is the look without it.
    if (const engine::Sprite* picture = Skin::Get("close")) {
        close.SetFace(picture, Skin::Get("close_pressed"));
        close.Label->SetText("");
    }
    else
        close.Label->SetText("\u00D7");
    return close;
}

}  // namespace kor::kit
