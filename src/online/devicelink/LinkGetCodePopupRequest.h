// The request of the popup that shows the old device's link code while it is valid: shown at once,
// dismissable, over the modal background, hiding all but the level, currency and population bars.
#pragma once

#include <utility>

#include "online/backend/GameSparksUser.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class LinkGetCodePopup;

class LinkGetCodePopupRequest final : public PopupRequest {
public:
    explicit LinkGetCodePopupRequest(GameSparksUser::LinkCode linkCode)
        : PopupRequest(kor::PopupType::Of<LinkGetCodePopup>(), /*enqueue=*/false, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion),
          _linkCode(std::move(linkCode)) {}

    const GameSparksUser::LinkCode& LinkCode() const { return _linkCode; }

private:
    GameSparksUser::LinkCode _linkCode;
};

}  // namespace kor
