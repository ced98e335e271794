// The key deals (configuration object "keyDeals"): how long a set lives, how far ahead of the player's
// level a locked building may be offered, and how many deals a set has.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class KeyDealsProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "keyDeals";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "refreshTimeSeconds", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "maxLevelsHigherCashBuilding", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "maxLevelsHigherGoldBuilding", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "amount", .ParseType = PropertyParseType::Int32},
    };

    KeyDealsProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Life of one set of deals (default 7200).
    std::int32_t RefreshTimeSeconds() const { return _refreshTimeSeconds; }
    // Default 40.
    std::int32_t MaxLevelsHigherCashBuilding() const { return _maxLevelsHigherCashBuilding; }
    // Default 20.
    std::int32_t MaxLevelsHigherGoldBuilding() const { return _maxLevelsHigherGoldBuilding; }
    // Deals in a set (default 4).
    std::int32_t Amount() const { return _amount; }

private:
    std::int32_t _refreshTimeSeconds;
    std::int32_t _maxLevelsHigherCashBuilding;
    std::int32_t _maxLevelsHigherGoldBuilding;
    std::int32_t _amount;
};

}  // namespace kor
