// The request of the popup where the new device takes a link code: shown at once, dismissable, over
// the modal background, hiding all but the level, currency and population bars.
#pragma once

#include "presentation/popups/PopupRequest.h"

namespace kor {

class LinkUseCodePopup;

class LinkUseCodePopupRequest final : public PopupRequest {
public:
    LinkUseCodePopupRequest()
        : PopupRequest(kor::PopupType::Of<LinkUseCodePopup>(), /*enqueue=*/false, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion) {}
};

}  // namespace kor
