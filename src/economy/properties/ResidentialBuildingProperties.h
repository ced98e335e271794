// A building that houses people (configuration type "residential"): its capacity per level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/properties/BuildingProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class ResidentialBuildingProperties : public BuildingProperties {
public:
    static constexpr const char* TypeName = "residential";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyClassExtensionAttribute<BuildingProperties>{},
        BalancePropertyAttribute{.Key = "people", .ParseType = PropertyParseType::Int32List},
        BalanceSortedArrayPropertiesAttribute{.Key = "people", .Ascending = true},
    };

    ResidentialBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "people" per level.
    const std::vector<std::int32_t>& PeoplePerLevel() const { return _peoplePerLevel; }

    ILocalizedStringPtr CategoryName() const override;
    std::vector<BuildingProperty> GetShownProperties(bool preview) const override;

private:
    std::vector<std::int32_t> _peoplePerLevel;
};

}  // namespace kor
