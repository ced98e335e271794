// The first shop through the shop's commercial tab.
#pragma once

#include "buildings/KorCommercialBuilding.h"
#include "hudviews/tutorial/BuildingTutorialView.h"

namespace kor {

// Gives the common tutorial view its three answers: the text key of the first step, the commercial
// tab, and a cast test that accepts KorCommercialBuilding or a class derived from it.
class BuildCommercialTutorialView final : public BuildingTutorialView {
public:
    const char* Text() const override { return "tutorial_build_commercial"; }
    ShopMenuTabs ShopMenuTab() const override { return ShopMenuTabs::Commercial; }

protected:
    bool IsBuildingOfType(const GridTile& tile) const override { return dynamic_cast<const KorCommercialBuilding*>(&tile) != nullptr; }
};

}  // namespace kor
