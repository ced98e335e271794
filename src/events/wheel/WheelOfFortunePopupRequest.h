// The request of the wheel of fortune's popup: waits in the queue, dismissable, over the modal
// background, hiding every region of the heads-up display.
#pragma once

#include "presentation/popups/PopupRequest.h"

namespace kor {

class WheelOfFortunePopup;

class WheelOfFortunePopupRequest final : public PopupRequest {
public:
    WheelOfFortunePopupRequest()
        : PopupRequest(kor::PopupType::Of<WheelOfFortunePopup>(), /*enqueue=*/true, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, HUDRegionType::All) {}
};

}  // namespace kor
