// The round red button with a cross at a panel's top right corner that closes its popup.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Sizes.h"

namespace kor::kit {

class CloseButton {
public:
    CloseButton() = delete;

    // "CloseButton" on the panel; the cross is a sign, with nothing to translate.
    static Button Create(engine::GameObject& panel, std::function<void()> onClick,
                         int signFontSize = Sizes::LargeButtonFont);
};

}  // namespace kor::kit
