/*
 * Reads two name-value lists once, in the constructor, and spreads them over one Decimal field per
 * name, so the getters only return stored values.
 */
#include "events/chests/TreasureChestManagerProperties.h"

#include <utility>

namespace kor {

namespace {

// Searches in list order, so the first of duplicate names wins.
Decimal ValueOf(const std::vector<std::pair<std::string, Decimal>>& pairs, std::string_view name) {
    for (const auto& [key, value] : pairs)
        if (key == name) return value;
    return Decimal::Zero;
}

}  // namespace

TreasureChestManagerProperties::TreasureChestManagerProperties(
    const PropertiesDictionary& propsDict, std::string baseKey,
    std::vector<const kor::TreasureChestProperties*> treasureChestProperties)
    : BaseProperties(propsDict, std::move(baseKey)), _treasureChestProperties(std::move(treasureChestProperties)) {
    const auto parse = [](std::string_view text, Decimal& value) { return Decimal::TryParse(text, value); };
    // A missing property gives an empty list, and then each silver value is zero. With Cash paired
    // with 5 and Gold with 20, those two fields get 5 and 20 and the other three stay zero.
    const auto silver = ParseKeyValue<Decimal>(GetProperty("silverKeyValues", std::vector<std::string>()), parse);
    _silverKeyValueCash = ValueOf(silver, "Cash");
    _silverKeyValueGold = ValueOf(silver, "Gold");
    _silverKeyValueGoldKeys = ValueOf(silver, "GoldKey");
    _silverKeyValueTokens = ValueOf(silver, "Token");
    _silverKeyValueLevelUp = ValueOf(silver, "LevelUp");
    const auto gold = ParseKeyValue<Decimal>(GetProperty("goldKeyValues", std::vector<std::string>()), parse);
    _goldKeyValueCash = ValueOf(gold, "Cash");
    _goldKeyValueGold = ValueOf(gold, "Gold");
    _goldKeyValueTokens = ValueOf(gold, "Token");
    _goldKeyValueLevelUp = ValueOf(gold, "LevelUp");
    _goldKeyValueCrane = ValueOf(gold, "Crane");
}

}  // namespace kor
