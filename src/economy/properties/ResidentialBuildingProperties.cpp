/*
 * Reads the capacity list of a residential building and adds a category name and one more row to
 * what the common building supplies.
 */
#include "economy/properties/ResidentialBuildingProperties.h"

#include <utility>

#include "localization/Localization.h"

namespace kor {

ResidentialBuildingProperties::ResidentialBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BuildingProperties(propsDict, std::move(baseKey)),
      _peoplePerLevel(GetProperty("people", std::vector<std::int32_t>())) {}

ILocalizedStringPtr ResidentialBuildingProperties::CategoryName() const { return Localization::Key("residential"); }

std::vector<BuildingProperty> ResidentialBuildingProperties::GetShownProperties(bool preview) const {
    // Starts from the base class's rows, so People comes after them, with or without preview.
    std::vector<BuildingProperty> rows = BuildingProperties::GetShownProperties(preview);
    rows.push_back(BuildingProperty::People);
    return rows;
}

}  // namespace kor
