// The balloons with a currency that float over friends' islands during a visit (configuration object
// "islandVisitingCurrency"). With the defaults no balloon is ever shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class IslandVisitingCurrencyProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "islandVisitingCurrency";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "currency", .ParseType = PropertyParseType::String},
        BalancePropertyAttribute{.Key = "amountRange", .ParseType = PropertyParseType::Int32List},
        BalancePropertyAttribute{.Key = "collectDurationSeconds", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "dailyAmountPerFriend", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "dailyAmountTotal", .ParseType = PropertyParseType::Int32},
    };

    IslandVisitingCurrencyProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Name of the currency a balloon pays (default "SilverKey").
    const std::string& CurrencyName() const { return _currencyName; }
    // Possible balloon counts per island; each island draws one (default empty).
    const std::vector<std::int32_t>& AmountRange() const { return _amountRange; }
    // Lifetime of a friend's balloon data (default 3600).
    std::int32_t CollectDurationSeconds() const { return _collectDurationSeconds; }
    // Balloons that may be collected per friend per day (default 0).
    std::int32_t DailyAmountPerFriend() const { return _dailyAmountPerFriend; }
    // Balloons that may be collected per day over all friends (default 0).
    std::int32_t DailyAmountTotal() const { return _dailyAmountTotal; }

private:
    std::string _currencyName;
    std::vector<std::int32_t> _amountRange;
    std::int32_t _collectDurationSeconds;
    std::int32_t _dailyAmountPerFriend;
    std::int32_t _dailyAmountTotal;
};

}  // namespace kor
