// The request of the one-time offer popup: queued as its caller says (the level-up popup queues it
// unless the player tapped its continue button), not dismissable, over the modal background, hiding
// the whole heads-up display; it names the offer shown.
#pragma once

#include "presentation/hud/HUDRegionType.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class OneTimeOfferBase;
class OneTimeOfferPopup;

class OneTimeOfferPopupRequest final : public PopupRequest {
public:
    // The offer is not owned: the game's one-time offer manager keeps it.
    OneTimeOfferPopupRequest(OneTimeOfferBase& offer, bool enqueue)
        : PopupRequest(kor::PopupType::Of<OneTimeOfferPopup>(), enqueue, /*dismissable=*/false,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, HUDRegionType::All),
          _offer(&offer) {}

    OneTimeOfferBase* OneTimeOffer() const { return _offer; }

private:
    OneTimeOfferBase* _offer;  // not owned
};

}  // namespace kor
