// The request of the settings popup: waits in the queue, dismissable, over the modal background,
// keeping the level and balance bars visible.
#pragma once

#include "presentation/popups/PopupRequest.h"

namespace kor {

class SettingsPopup;

class SettingsPopupRequest final : public PopupRequest {
public:
    SettingsPopupRequest()
        : PopupRequest(kor::PopupType::Of<SettingsPopup>(), /*enqueue=*/true, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion) {}
};

}  // namespace kor
