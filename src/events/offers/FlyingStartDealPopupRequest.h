// The request of the flying start deal's popup: queued, dismissable, over the modal background,
// hiding the heads-up display but the level and the balances; valid only while the deal can be shown.
#pragma once

#include "events/offers/FlyingStartDealManager.h"
#include "presentation/hud/HUDRegionType.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class FlyingStartDealPopup;

class FlyingStartDealPopupRequest final : public PopupRequest {
public:
    static constexpr HUDRegionType HiddenRegions = static_cast<HUDRegionType>(
        static_cast<int>(HUDRegionType::All) &
        ~(static_cast<int>(HUDRegionType::Level) | static_cast<int>(HUDRegionType::CurrencyBars) |
          static_cast<int>(HUDRegionType::PopulationBars)));

    // The manager is not owned: the game's.
    explicit FlyingStartDealPopupRequest(FlyingStartDealManager& manager)
        : PopupRequest(kor::PopupType::Of<FlyingStartDealPopup>(), /*enqueue=*/true, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, HiddenRegions),
          _manager(&manager) {}

    bool IsValid() const override { return _manager->CanBeShown(); }
    FlyingStartDealManager& Manager() const { return *_manager; }

private:
    FlyingStartDealManager* _manager;  // not owned
};

}  // namespace kor
