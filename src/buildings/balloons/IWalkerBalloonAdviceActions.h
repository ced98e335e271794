// What the green button of a balloon's advice popup leads to: the shop, opened on the tab that sells
// what the city lacks, or a house's popup on its upgrade. The shop sits above the buildings, so the
// composition root answers these.
#pragma once

#include "foundation/config/tiles/WalkerBalloonType.h"

namespace kor {

class KorBuilding;

class IWalkerBalloonAdviceActions {
public:
    virtual ~IWalkerBalloonAdviceActions() = default;
    // Opens the shop (not first in the queue) on the tab for the advice kind: Unemployed the
    // commercial, Residential the residential, Community the community buildings.
    virtual void OpenShopFor(WalkerBalloonType advice) = 0;
    // Scrolls the island camera to the building in 0.6 s and opens its popup on the upgrade.
    virtual void ShowUpgrade(KorBuilding& building) = 0;
};

}  // namespace kor
