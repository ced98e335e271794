/*
 * Adds no settings of its own: the constructor only passes the dictionary on, and the class
 * supplies its shop category and one more popup row.
 */
#include "economy/properties/CommunityBuildingProperties.h"

#include <utility>

#include "localization/Localization.h"

namespace kor {

CommunityBuildingProperties::CommunityBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BuildingProperties(propsDict, std::move(baseKey)) {}

ILocalizedStringPtr CommunityBuildingProperties::CategoryName() const { return Localization::Key("shop_community"); }

std::vector<BuildingProperty> CommunityBuildingProperties::GetShownProperties(bool preview) const {
    std::vector<BuildingProperty> rows = BuildingProperties::GetShownProperties(preview);
    // Follows the base rows, in a preview as well.
    rows.push_back(BuildingProperty::Happiness);
    return rows;
}

}  // namespace kor
