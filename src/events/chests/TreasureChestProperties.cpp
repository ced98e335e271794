/*
 * Turns one chest's configuration into plain fields during construction. Single values are read in
 * the initialiser list; the body then resolves the kind from the base key, turns the "contains"
 * names into flags, and looks up chances and guaranteed counts in parsed pairs.
 */
#include "events/chests/TreasureChestProperties.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "foundation/utilities/EnumExtensions.h"
#include "foundation/config/NumberText.h"

namespace kor {

namespace {

// The first match wins; an absent name gives T{}, which is 0 for the float and integer lists used
// here.
template <class T>
T ValueOf(const std::vector<std::pair<std::string, T>>& pairs, std::string_view name) {
    for (const auto& [key, value] : pairs)
        if (key == name) return value;
    return T{};
}

}  // namespace

TreasureChestProperties::TreasureChestProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _cost(GetProperty("cost", Currencies())),
      _value(GetProperty("value", Currencies())),
      _iapGameProductName(GetProperty("iap", UnknownString.data(), true)),
      _maxBuildings(GetProperty<std::int32_t>("maxBuildings", 0)),
      _guaranteedCurrencies(GetProperty("guaranteedCurrencies", Currencies())),
      _visibleItems(GetProperty("visibleItems", std::vector<std::string>(), true)) {
    // Wooden is assigned again on failure, so the result does not depend on what the failed parse
    // left in _type.
    if (!EnumExtensions::TryParseEnum(BaseKey(), _type)) {
        engine::Log::Warning("Cannot parse '" + BaseKey() + "." + BaseKey() + "' to TreasureChestType");
        _type = TreasureChestType::Wooden;
    }

    const std::vector<std::string> contains = GetProperty("contains", std::vector<std::string>());
    // Counts entries, not flags: "Cash", "Cash" and an unknown name give 3 but set only
    // _containsCash.
    _containsCurrenciesCount = static_cast<std::int32_t>(contains.size());
    const auto has = [&contains](std::string_view name) {
        return std::find(contains.begin(), contains.end(), name) != contains.end();
    };
    _containsCash = has("Cash");
    _containsGold = has("Gold");
    _containsSilverKeys = has("SilverKey");
    _containsGoldKeys = has("GoldKey");
    _containsXP = has("XP");
    _containsTokens = has("Token");
    _containsBuildingsGold = has("BuildingGold");
    _containsBuildingsCash = has("BuildingCash");

    const auto chances = ParseKeyValue<float>(
        GetProperty("containsChance", std::vector<std::string>()), [](std::string_view text, float& value) {
            // Any result other than Ok is reported to ParseKeyValue as a failed parse.
            return NumberText::ParseFloat(text, NumberStyle::ConfigReal(), value) == NumberParseResult::Ok;
        });
    _chanceLevelUp = ValueOf(chances, "LevelUp");
    _chanceCrane = ValueOf(chances, "Crane");
    _chanceLandmark = ValueOf(chances, "Landmark");

    const auto buildings = ParseKeyValue<std::int32_t>(
        GetProperty("guaranteedBuildings", std::vector<std::string>()), [](std::string_view text, std::int32_t& value) {
            return NumberText::ParseInt32(text, NumberStyle::ServerInteger(), value) == NumberParseResult::Ok;
        });
    _guaranteedGoldBuildings = ValueOf(buildings, "BuildingGold");
    _guaranteedCashBuildings = ValueOf(buildings, "BuildingCash");
    // "Landmark" is looked up in both pair lists: there it is a chance, here a whole number, and
    // neither affects the other.
    _guaranteedLandmarks = ValueOf(buildings, "Landmark");
}

}  // namespace kor
