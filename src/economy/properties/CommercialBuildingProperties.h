// A building that gives jobs and produces profit (configuration type "commercial"): cash and
// experience per level, the profit time, jobs per level and its currency-conversion factor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/properties/BuildingProperties.h"
#include "currency/Currencies.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class CommercialBuildingProperties : public BuildingProperties {
public:
    static constexpr const char* TypeName = "commercial";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyClassExtensionAttribute<BuildingProperties>{},
        BalanceHiddenPropertyAttribute{{.Key = "profitXP", .ParseType = PropertyParseType::Decimal}},
        BalancePropertyAttribute{.Key = "profitCash", .ParseType = PropertyParseType::DecimalList},
        BalancePropertyAttribute{.Key = "profitDurationSeconds", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "jobs", .ParseType = PropertyParseType::Int32List},
        BalancePropertyAttribute{.Key = "conversionMultiplier", .ParseType = PropertyParseType::Single},
        BalanceSortedArrayPropertiesAttribute{.Key = "profitCash", .Ascending = true},
        BalanceSortedArrayPropertiesAttribute{.Key = "jobs", .Ascending = true},
        BalanceEquallySizedPropertiesAttribute{"profitCash", "jobs"},
    };

    CommercialBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // One Currencies per "profitCash" entry: "Cash" that entry, then "XP" "profitXP" (the same
    // experience at every level).
    const std::vector<Currencies>& ProfitPerLevel() const { return _profitPerLevel; }
    std::int32_t ProfitDurationSeconds() const { return _profitDurationSeconds; }
    // "jobs" per level.
    const std::vector<std::int32_t>& EmployeesPerLevel() const { return _employeesPerLevel; }
    // "conversionMultiplier" (default 1): scales what a currency conversion here yields.
    float CurrencyConversionMultiplier() const { return _currencyConversionMultiplier; }

    ILocalizedStringPtr CategoryName() const override;
    std::vector<BuildingProperty> GetShownProperties(bool preview) const override;

private:
    std::vector<Currencies> _profitPerLevel;
    std::int32_t _profitDurationSeconds;
    std::vector<std::int32_t> _employeesPerLevel;
    float _currencyConversionMultiplier;
};

}  // namespace kor
