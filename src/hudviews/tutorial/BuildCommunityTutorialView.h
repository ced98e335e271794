// The first community building through the shop's community tab.
#pragma once

#include "buildings/KorCommunityBuilding.h"
#include "hudviews/tutorial/BuildingTutorialView.h"

namespace kor {

// Fills in what the common tutorial view leaves open: its text key, the community tab to lead the
// player to, and a runtime type test that recognises a KorCommunityBuilding among grid tiles.
class BuildCommunityTutorialView final : public BuildingTutorialView {
public:
    const char* Text() const override { return "tutorial.community_building_attract_citizens_town"; }
    ShopMenuTabs ShopMenuTab() const override { return ShopMenuTabs::Community; }

protected:
    bool IsBuildingOfType(const GridTile& tile) const override { return dynamic_cast<const KorCommunityBuilding*>(&tile) != nullptr; }
};

}  // namespace kor
