/*
 * Reads the two key-value tables of the chest configuration into plain fields, then decides once,
 * at construction, which chests can be offered. A chest whose reward steps would need a table
 * value that is 0 or less goes into the refused list, with one logged error per value. Later
 * queries only look a chest up in that list.
 */
#include "events/chests/TreasureChestManagerProperties.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace kor {

namespace {

// The first pair with the name wins, and an absent name gives 0. A missing entry and one written
// as 0 therefore look the same to MissingDivisors, which refuses both.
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

    // Has to follow the table reads above, because MissingDivisors compares the fields they fill.
    // A chest lacking two values is refused once but logs two errors.
    for (const kor::TreasureChestProperties* chest : _treasureChestProperties) {
        const std::vector<std::string> missing = MissingDivisors(*chest);
        if (missing.empty()) continue;
        _refused.push_back(chest);
        for (const std::string& key : missing)
            engine::Log::Error("Treasure chest '" + chest->BaseKey() + "' is not offered: '" + BaseKey() + "." + key +
                               "' needs a value above 0.");
    }
}

std::vector<std::string> TreasureChestManagerProperties::MissingDivisors(const kor::TreasureChestProperties& chest) const {
    // Only the steps that can run for this chest: a key kind's steps run when its budget holds at
    // least one key, and each needs the content kind it converts to.
    const bool silver = Decimal::Truncate(chest.Value().GetValue("SilverKey")) >= Decimal(1);
    // Truncation drops part keys: a gold budget of 0.75 becomes 0 and asks for no gold value,
    // while 1.5 becomes 1 and does.
    const bool gold = Decimal::Truncate(chest.Value().GetValue("GoldKey")) >= Decimal(1);
    std::vector<std::string> missing;
    const bool perGoldKey = gold && (chest.ContainsBuildingsCash() || chest.ContainsSilverKeys());
    // Either key kind can require this rate. With 2 gold keys and building cash in the chest, a
    // rate of 0 adds the entry; with 2 gold keys and only XP it is not needed.
    if ((perGoldKey || (silver && chest.ContainsBuildingsGold())) && _silverKeyValueGoldKeys <= Decimal::Zero)
        missing.emplace_back("silverKeyValues GoldKey");
    if (silver && chest.ContainsXP() && _silverKeyValueLevelUp <= Decimal::Zero)
        missing.emplace_back("silverKeyValues LevelUp");
    if (gold && chest.ContainsXP() && _goldKeyValueLevelUp <= Decimal::Zero) missing.emplace_back("goldKeyValues LevelUp");
    return missing;
}

// Compares addresses, not keys: ask with the object given to the constructor, since a copy of a
// refused chest would not be found and would count as offered.
bool TreasureChestManagerProperties::IsOffered(const kor::TreasureChestProperties& chest) const {
    return std::find(_refused.begin(), _refused.end(), &chest) == _refused.end();
}

std::vector<const kor::TreasureChestProperties*> TreasureChestManagerProperties::OfferedTreasureChestProperties() const {
    std::vector<const kor::TreasureChestProperties*> offered;
    for (const kor::TreasureChestProperties* chest : _treasureChestProperties)
        if (IsOffered(*chest)) offered.push_back(chest);
    return offered;
}

}  // namespace kor
