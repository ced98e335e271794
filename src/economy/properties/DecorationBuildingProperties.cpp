/*
 * Leaves the settings to the base class and differs from it in the shop category, the purchase
 * limit and one more popup row.
 */
#include "economy/properties/DecorationBuildingProperties.h"

#include <utility>

#include "localization/Localization.h"

namespace kor {

DecorationBuildingProperties::DecorationBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BuildingProperties(propsDict, std::move(baseKey)) {}

ILocalizedStringPtr DecorationBuildingProperties::CategoryName() const { return Localization::Key("shop_decorations"); }

// Ignoring the level drops the unlock test along with the copy limit: with a first unlock level of
// 5, a player at level 1 still gets true.
bool DecorationBuildingProperties::CanBeBuilt(std::int32_t /*level*/, const GameStats& /*gameStats*/,
                        const IBuildingWarehouseCounts& /*buildingWarehouseManager*/) const {
    return true;
}

std::vector<BuildingProperty> DecorationBuildingProperties::GetShownProperties(bool preview) const {
    std::vector<BuildingProperty> rows = BuildingProperties::GetShownProperties(preview);
    rows.push_back(BuildingProperty::Happiness);
    return rows;
}

}  // namespace kor
