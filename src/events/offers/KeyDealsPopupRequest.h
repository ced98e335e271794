// The request of the key-deals popup: waits in the queue, dismissable, over the modal background,
// hiding the heads-up display but the level and the balances.
#pragma once

#include "presentation/popups/PopupRequest.h"

namespace kor {

class KeyDealsPopup;

class KeyDealsPopupRequest final : public PopupRequest {
public:
    KeyDealsPopupRequest()
        : PopupRequest(kor::PopupType::Of<KeyDealsPopup>(), /*enqueue=*/true, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion) {}
};

}  // namespace kor
