// The request of the popup that registers a user-name account: shown at once, dismissable, over the
// modal background, hiding all but the level, currency and population bars. Its close action hears,
// when the popup closes, whether the player is then signed in with a user-name account.
#pragma once

#include <functional>
#include <utility>

#include "presentation/popups/PopupRequest.h"

namespace kor {

class GSRegisterPopup;

class GSRegisterPopupRequest final : public PopupRequest {
public:
    using CloseActionType = std::function<void(bool signedInWithUserName)>;

    explicit GSRegisterPopupRequest(CloseActionType closeAction = {})
        : PopupRequest(kor::PopupType::Of<GSRegisterPopup>(), /*enqueue=*/false, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion),
          _closeAction(std::move(closeAction)) {}

    const CloseActionType& CloseAction() const { return _closeAction; }

private:
    CloseActionType _closeAction;
};

}  // namespace kor
