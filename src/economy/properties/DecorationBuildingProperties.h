// A decoration (configuration type "decoration"): happiness only, and never limited in copies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/properties/BuildingProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class DecorationBuildingProperties : public BuildingProperties {
public:
    static constexpr const char* TypeName = "decoration";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyClassExtensionAttribute<BuildingProperties>{},
    };

    DecorationBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    ILocalizedStringPtr CategoryName() const override;
    // Decorations are never limited in copies.
    bool CanBeBuilt(std::int32_t level, const GameStats& gameStats,
                    const IBuildingWarehouseCounts& buildingWarehouseManager) const override;
    std::vector<BuildingProperty> GetShownProperties(bool preview) const override;
};

}  // namespace kor
