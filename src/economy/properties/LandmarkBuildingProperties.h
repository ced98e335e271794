// A landmark (configuration type "landmark"): the boost it gives the buildings around it, per level,
// and how far the boost reaches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/properties/BuildingProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class LandmarkBuildingProperties : public BuildingProperties {
public:
    static constexpr const char* TypeName = "landmark";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyClassExtensionAttribute<BuildingProperties>{},
        BalancePropertyAttribute{.Key = "boostPercentage", .ParseType = PropertyParseType::Int32List},
        BalancePropertyAttribute{.Key = "boostTiles", .ParseType = PropertyParseType::Int32List},
        BalanceSortedArrayPropertiesAttribute{.Key = "boostPercentage", .Ascending = true},
        BalanceSortedArrayPropertiesAttribute{.Key = "boostTiles", .Ascending = true},
    };

    LandmarkBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "boostPercentage" and "boostTiles" per level.
    const std::vector<std::int32_t>& BoostPercentagePerLevel() const { return _boostPercentagePerLevel; }
    const std::vector<std::int32_t>& BoostTilesPerLevel() const { return _boostTilesPerLevel; }

    ILocalizedStringPtr CategoryName() const override;
    std::vector<BuildingProperty> GetShownProperties(bool preview) const override;

private:
    std::vector<std::int32_t> _boostPercentagePerLevel;
    std::vector<std::int32_t> _boostTilesPerLevel;
};

}  // namespace kor
