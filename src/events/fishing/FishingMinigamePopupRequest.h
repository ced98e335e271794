// The request of the fishing minigame popup for the minigame a fishing spot started: waits in the
// queue, cannot be dismissed (its continue control closes it), no modal background, hiding the
// whole heads-up display.
#pragma once

#include "presentation/hud/HUDRegionType.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class FishingMinigame;
class FishingMinigamePopup;

class FishingMinigamePopupRequest final : public PopupRequest {
public:
    // The minigame is the fishing event's; it lives until the popup closes (which stops it).
    explicit FishingMinigamePopupRequest(FishingMinigame& minigame)
        : PopupRequest(kor::PopupType::Of<FishingMinigamePopup>(), /*enqueue=*/true, /*dismissable=*/false,
                       /*showModalBackground=*/false, /*firstInQueue=*/false, HUDRegionType::All),
          _minigame(&minigame) {}

    FishingMinigame& Minigame() const { return *_minigame; }

private:
    FishingMinigame* _minigame;  // not owned
};

}  // namespace kor
