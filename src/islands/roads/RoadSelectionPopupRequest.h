// The request of the road selection popup: waits in the queue, dismissable, without a modal
// background (the island stays tappable below it), hiding every heads-up-display region but the
// magnifying glass.
#pragma once

#include "presentation/popups/PopupRequest.h"

namespace kor {

class RoadSelectionPopup;

class RoadSelectionPopupRequest final : public PopupRequest {
public:
    static constexpr HUDRegionType HiddenRegions = static_cast<HUDRegionType>(96255);

    RoadSelectionPopupRequest()
        : PopupRequest(kor::PopupType::Of<RoadSelectionPopup>(), /*enqueue=*/true, /*dismissable=*/true,
                       /*showModalBackground=*/false, /*firstInQueue=*/false, HiddenRegions) {}
};

}  // namespace kor
