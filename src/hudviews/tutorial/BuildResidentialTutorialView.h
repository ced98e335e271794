// The first house through the shop's residential tab.
#pragma once

#include "buildings/KorResidentialBuilding.h"
#include "hudviews/tutorial/BuildingTutorialView.h"

namespace kor {

// Tells the common tutorial view which text key to show first, that the residential tab is the
// right one, and that a tile counts when it casts to KorResidentialBuilding.
class BuildResidentialTutorialView final : public BuildingTutorialView {
public:
    const char* Text() const override { return "tutorial.first_residential_building"; }
    ShopMenuTabs ShopMenuTab() const override { return ShopMenuTabs::Residential; }

protected:
    bool IsBuildingOfType(const GridTile& tile) const override { return dynamic_cast<const KorResidentialBuilding*>(&tile) != nullptr; }
};

}  // namespace kor
