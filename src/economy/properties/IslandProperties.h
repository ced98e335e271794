// One island of the world map (configuration type "island"): which island it is, what unlocking it
// costs in cash or in gold, and its mix of surfaces.
#pragma once

#include <string>
#include <vector>

#include "currency/Currency.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/tiles/SurfaceTypeInfo.h"
#include "foundation/config/balance/BalanceAnnotations.h"
#include "economy/properties/IslandId.h"

namespace kor {

class IslandProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "island";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyAttribute{.Key = "id", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "unlockCostCash", .ParseType = PropertyParseType::Decimal},
        BalancePropertyAttribute{.Key = "unlockCostGold", .ParseType = PropertyParseType::Decimal},
        BalancePropertyAttribute{.Key = "surfaceTypes", .ParseType = PropertyParseType::StringList},
        BalanceListCountPropertiesAttribute{.Key = "surfaceTypes", .EvenCount = true},
    };

    IslandProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "id", default -1 (None).
    kor::IslandId IslandId() const { return _islandId; }
    // "unlockCostCash" as "Cash" and "unlockCostGold" as "Gold", 0 by default.
    const Currency& CashCost() const { return _cashCost; }
    const Currency& GoldCost() const { return _goldCost; }
    // "surfaceTypes": surface names and fractions alternating. An odd count is warned about and gives
    // nothing; a pair that does not parse is warned about and skipped.
    const std::vector<SurfaceTypeInfo>& SurfaceTypes() const { return _surfaceTypes; }

private:
    std::vector<SurfaceTypeInfo> ReadSurfaceTypes();

    kor::IslandId _islandId;
    Currency _cashCost;
    Currency _goldCost;
    std::vector<SurfaceTypeInfo> _surfaceTypes;
};

}  // namespace kor
