// The cash prices of the building warehouse's slots beyond the first, in buying order
// (configuration object "buildingWarehouse").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class BuildingWarehouseProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "buildingWarehouse";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "slotPrices", .RequiredKey = false, .ParseType = PropertyParseType::Int32List},
    };

    BuildingWarehouseProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "slotPrices", default empty: with k slots unlocked the next one costs Prices[k - 1].
    const std::vector<std::int32_t>& Prices() const { return _prices; }

private:
    std::vector<std::int32_t> _prices;
};

}  // namespace kor
