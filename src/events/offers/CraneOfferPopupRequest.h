// The request of the crane offer popup: waits in the queue, cannot be dismissed, over the modal
// background, hiding the whole heads-up display; it names the offer shown.
#pragma once

#include "presentation/hud/HUDRegionType.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class CraneOffer;
class CraneOfferPopup;

class CraneOfferPopupRequest final : public PopupRequest {
public:
    // The offer is not owned: the popup checks the manager's offer when it opens.
    explicit CraneOfferPopupRequest(CraneOffer& offer)
        : PopupRequest(kor::PopupType::Of<CraneOfferPopup>(), /*enqueue=*/true, /*dismissable=*/false,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, HUDRegionType::All),
          _offer(&offer) {}

    CraneOffer* Offer() const { return _offer; }

private:
    CraneOffer* _offer;  // not owned
};

}  // namespace kor
