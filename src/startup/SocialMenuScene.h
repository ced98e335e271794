// The social menu's view in the game scene: the menu's frame with every tab view built so far, each
// under the menu's content area. A tab is added here by building its view and handing it to the
// menu; the game scene's bootstrapper gives the menu its services.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"

namespace kor {

class BWPMenuPopup;
class SocialLoginButton;

// `makeLoginButton`: the scene's social sign-in button, placed in the given parent.
BWPMenuPopup& CreateSocialMenuPopup(engine::GameObject& popupCanvas,
                                    const std::function<SocialLoginButton&(engine::GameObject& parent)>& makeLoginButton);

}  // namespace kor
