/*
 * Reads the profit, job and conversion settings once, in the constructor, after the base class has
 * taken the same dictionary. The profit table is put together there from two settings, so later
 * calls only hand out stored data. The popup rows start from the base rows and add this kind's
 * own.
 */
#include "economy/properties/CommercialBuildingProperties.h"

#include <utility>

#include "localization/Localization.h"

namespace kor {

namespace {

// The cash list alone sets the length: cash 10 and 25 with xp 3 give two entries, Cash 10 with XP
// 3 and Cash 25 with XP 3. An empty cash list gives an empty table, whatever the xp.
std::vector<Currencies> ProfitTable(const std::vector<Decimal>& cash, const Decimal& xp) {
    std::vector<Currencies> table;
    table.reserve(cash.size());
    for (const Decimal& amount : cash) {
        Currencies profit("Cash", amount);
        profit.SetValue("XP", xp);
        table.push_back(std::move(profit));
    }
    return table;
}

}  // namespace

CommercialBuildingProperties::CommercialBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BuildingProperties(propsDict, std::move(baseKey)),
      _profitPerLevel(ProfitTable(GetProperty("profitCash", std::vector<Decimal>()),
                                  GetProperty("profitXP", Decimal::Zero))),
      _profitDurationSeconds(GetProperty<std::int32_t>("profitDurationSeconds", 0)),
      _employeesPerLevel(GetProperty("jobs", std::vector<std::int32_t>())),
      _currencyConversionMultiplier(GetProperty("conversionMultiplier", 1.0f)) {}

ILocalizedStringPtr CommercialBuildingProperties::CategoryName() const { return Localization::Key("shop_commercial"); }

std::vector<BuildingProperty> CommercialBuildingProperties::GetShownProperties(bool preview) const {
    std::vector<BuildingProperty> rows = BuildingProperties::GetShownProperties(preview);
    rows.push_back(BuildingProperty::Profit);
    if (!preview) rows.push_back(BuildingProperty::ProfitXp);
    rows.push_back(BuildingProperty::Employees);
    rows.push_back(BuildingProperty::TimeUntilProfit);
    return rows;
}

}  // namespace kor
