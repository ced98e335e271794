// A building that brings its island happiness only (parks, schools, ...).
#pragma once

#include "buildings/KorBuilding.h"

namespace kor {

class KorCommunityBuilding : public KorBuilding {
public:
    StatisticsBuildingKind StatisticsKind() const override { return StatisticsBuildingKind::Community; }

    // The base costs times the community upgrade factors, rounded to whole amounts (halves to even).
    Currency UpgradeCost() const override {
        return MultipliedCost(KorBuilding::UpgradeCost(), MultiplierType::CommunityCashCostUpgrade);
    }
    Currency UpgradeInstantCost() const override {
        return MultipliedCost(KorBuilding::UpgradeInstantCost(), MultiplierType::CommunityInstantGoldCostUpgrade);
    }
};

}  // namespace kor
