/*
 * Reads a landmark's two per-level boost lists and appends their rows to those of the common
 * building.
 */
#include "economy/properties/LandmarkBuildingProperties.h"

#include <utility>

#include "localization/Localization.h"

namespace kor {

LandmarkBuildingProperties::LandmarkBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BuildingProperties(propsDict, std::move(baseKey)),
      _boostPercentagePerLevel(GetProperty("boostPercentage", std::vector<std::int32_t>())),
      _boostTilesPerLevel(GetProperty("boostTiles", std::vector<std::int32_t>())) {}

ILocalizedStringPtr LandmarkBuildingProperties::CategoryName() const { return Localization::EmptyLocalizedString(); }

std::vector<BuildingProperty> LandmarkBuildingProperties::GetShownProperties(bool preview) const {
    // The base rows come first and keep their order. Only the base class looks at preview; the two
    // boost rows follow in either case.
    std::vector<BuildingProperty> rows = BuildingProperties::GetShownProperties(preview);
    rows.push_back(BuildingProperty::BoostPercentage);
    rows.push_back(BuildingProperty::BoostReach);
    return rows;
}

}  // namespace kor
