// The request of the device-linking popup, where a player moves a game from one device to another:
// shown at once, dismissable, over the modal background, hiding all but the level, currency and
// population bars.
#pragma once

#include "presentation/popups/PopupRequest.h"

namespace kor {

class LinkDevicePopup;

class LinkDevicePopupRequest final : public PopupRequest {
public:
    LinkDevicePopupRequest()
        : PopupRequest(kor::PopupType::Of<LinkDevicePopup>(), /*enqueue=*/false, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, static_cast<HUDRegionType>(98296)) {}
};

}  // namespace kor
