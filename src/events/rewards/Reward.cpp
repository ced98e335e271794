/*
 * Turns stored data, the web service's text and push-message pairs into currency amounts and
 * building pointers, combines such rewards, and grants them. The two text readers split their
 * input differently but share ParseCurrency and TryParseBuilding, where an unusable entry is
 * logged and yields nothing, so the other entries still count. Buildings are names outside and
 * pointers inside, resolved through the tile configuration, which must therefore outlive the
 * reward. Give is the last step and changes the reward as it grants it.
 */
#include "events/rewards/Reward.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/cranes/CraneManager.h"
#include "currency/CurrenciesEarnedReason.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "engine/core/Log.h"
#include "events/rewards/RewardProperties.h"
#include "islands/tiles/ITileConfiguration.h"

namespace kor {

const std::vector<std::string_view> Reward::CashGiftKeys{"cashgift", "giftcash"};
const std::vector<std::string_view> Reward::GoldGiftKeys{"goldgift", "giftgold"};
const std::vector<std::string_view> Reward::SilverKeyGiftKeys{"silverkeygift", "silverkeysgift", "giftsilverkey",
                                                              "giftsilverkeys"};
const std::vector<std::string_view> Reward::GoldKeyGiftKeys{"goldkeygift", "goldkeysgift", "giftgoldkey",
                                                            "giftgoldkeys"};
const std::vector<std::string_view> Reward::XPGiftKey{"xpgift", "giftxp"};
const std::vector<std::string_view> Reward::BuildingGiftKey{"buildinggift", "buildingsgift", "giftbuilding",
                                                            "giftbuildings"};

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool Contains(const std::vector<std::string_view>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A signed 64-bit integer: surrounding blanks and one leading sign allowed, nothing else.
std::optional<std::int64_t> ParseLong(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // The sign is taken off by hand because std::from_chars accepts a minus but no plus. " +25 "
    // is trimmed to "+25", loses its plus and reads as 25, while "+-25" is turned down below.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A second sign or an empty rest is no number.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    // The digits are read with the sign in front, so that the smallest long is in range too.
    std::string digits = negative ? "-" : "";
    digits.append(text);
    std::int64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Both tests are needed: the error catches a value outside 64 bits or a text without digits,
    // and stop catches trailing characters, as in "12a", where reading halts after 12.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The configuration is asked for grid tile properties in general; the cast turns a tile that is no
// building into null, which callers treat like a name not found.
const BuildingProperties* FindBuilding(std::string_view name, ITileConfiguration& configuration) {
    return dynamic_cast<const BuildingProperties*>(configuration.GetGridTileProperties(name));
}

}  // namespace

Reward::Reward(const Currency& currency) : _currencies({currency}) {}

Reward::Reward(const StorageDictionary& storage, ITileConfiguration& configuration)
    : _currencies(storage.GetStorageDict(CurrenciesKey)) {
    for (const std::string& name : storage.GetList<std::string>(BuildingsKey)) {
        if (const BuildingProperties* building = FindBuilding(name, configuration)) {
            _buildings.push_back(building);
        } else {
            engine::Log::Error("Couldn't find building with name: " + name + ".");
        }
    }
}

StorageDictionary Reward::Serialize() const {
    StorageDictionary storage;
    storage.Set(CurrenciesKey, _currencies.Serialize());
    std::vector<std::string> names;
    names.reserve(_buildings.size());
    // A pointer means nothing in a later session, so the base key is stored and the storage
    // constructor looks the building up again by it.
    for (const BuildingProperties* building : _buildings) names.push_back(building->BaseKey());
    storage.SetList(BuildingsKey, names);
    return storage;
}

Reward operator+(const Reward& a, const Reward& b) {
    Reward::BuildingList buildings = a._buildings;
    buildings.insert(buildings.end(), b._buildings.begin(), b._buildings.end());
    return Reward(a._currencies + b._currencies, std::move(buildings));
}

// With both missing the first test returns b, itself missing, so the result stays missing rather
// than becoming an empty reward.
std::optional<Reward> operator+(const std::optional<Reward>& a, const std::optional<Reward>& b) {
    if (!a) return b;
    if (!b) return a;
    return *a + *b;
}

Reward operator-(const Reward& a, const Reward& b) {
    Reward::BuildingList buildings = a._buildings;
    // Pointers are compared, and one entry goes per match: buildings A, B, A minus A, C leave B,
    // A, since C is not found.
    for (const BuildingProperties* taken : b._buildings) {
        const auto found = std::find(buildings.begin(), buildings.end(), taken);
        if (found != buildings.end()) buildings.erase(found);
    }
    return Reward(a._currencies - b._currencies, std::move(buildings));
}

// The first check that fails returns empty currencies, which callers can add to their total
// without a test. With a ceiling of 1000, "1000" passes while "1001" and "0" are refused.
Currencies Reward::ParseCurrency(std::string_view text, std::string_view currencyName, const RewardProperties& limits) {
    const std::optional<std::int64_t> value = ParseLong(text);
    const std::string where = "This value was passed on from the server for type `" + std::string(currencyName) + "`.";
    if (!value) {
        engine::Log::Error("Parse error: `" + std::string(text) + "` is not a long. " + where);
        return Currencies();
    }
    // A text from outside only ever gives: nothing it says may take currency away, and no single
    // amount may exceed what the configuration allows for its currency.
    if (*value <= 0) {
        engine::Log::Error("Refused amount: `" + std::string(text) + "` is not above zero. " + where);
        return Currencies();
    }
    const std::int64_t ceiling = limits.MaxAmountFromOutside(currencyName);
    if (*value > ceiling) {
        engine::Log::Error("Refused amount: `" + std::string(text) + "` is above the ceiling of " +
                           std::to_string(ceiling) + ". " + where);
        return Currencies();
    }
    return Currencies(currencyName, Decimal(static_cast<long long>(*value)));
}

const BuildingProperties* Reward::TryParseBuilding(std::string_view name, ITileConfiguration& configuration) {
    const BuildingProperties* building = FindBuilding(name, configuration);
    if (building == nullptr)
        engine::Log::Error("Parse error: Couldn't find building with name: " + std::string(name) +
                           ". This value was passed on from the server.");
    return building;
}

// Walks the text token by token between commas: "C500,GK2" gives "C500", read as 500 Cash, then
// "GK2", read as 2 GoldKey. Prefixes are case-sensitive. An empty text, or a comma at the end,
// still yields one empty token, which ends in the unrecognized log and adds nothing.
Reward Reward::ParseFromServer(std::string_view text, ITileConfiguration& configuration, const RewardProperties& limits) {
    // The currency prefixes in the order they are tested; "X" alone (not "XP") is skipped silently.
    struct Prefix {
        std::string_view text;
        std::string_view currency;
    };
    // A longer prefix must stand before a shorter one that it starts with: were "C" tested before
    // "CR", "CR3" would be taken as Cash with the amount "R3" and refused. "GK" precedes "G" for
    // the same reason.
    static constexpr Prefix CurrencyPrefixes[] = {{"SK", "SilverKey"}, {"GK", "GoldKey"}, {"CR", "Crane"},
                                                  {"T", "Token"},      {"G", "Gold"},     {"C", "Cash"}};
    Currencies total;
    BuildingList buildings;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view token = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // "XP" is tested ahead of "X", which would otherwise swallow the experience tokens without
        // a log.
        if (StartsWith(token, "XP")) {
            total = total + ParseCurrency(token.substr(2), GameState::XPCurrency, limits);
        } else if (StartsWith(token, "X")) {
            // Reserved by the service for entries this game does not take.
        } else if (StartsWith(token, "B")) {
            if (const BuildingProperties* building = TryParseBuilding(token.substr(1), configuration))
                buildings.push_back(building);
        } else {
            const auto prefix = std::find_if(std::begin(CurrencyPrefixes), std::end(CurrencyPrefixes),
                                             [token](const Prefix& p) { return StartsWith(token, p.text); });
            if (prefix != std::end(CurrencyPrefixes)) {
                total = total + ParseCurrency(token.substr(prefix->text.size()), prefix->currency, limits);
            } else {
                engine::Log::Error("Unrecognized currency type: '" + std::string(token) +
                                   "'. This value was passed on from the server.");
            }
        }
        // After a trailing comma start equals the text's length, which find and substr still
        // accept, so the loop ends here on the next pass.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return Reward(std::move(total), std::move(buildings));
}

// The map is walked in key order, so buildings come in the order of their keys and not of the
// message. Amounts under different spellings add up: "cashgift" 100 and "giftcash" 50 make 150
// Cash. A pair names at most one building.
Reward Reward::ParseFromFirebaseMessage(const std::map<std::string, std::string>& pairs,
                                        ITileConfiguration& configuration, const RewardProperties& limits) {
    struct CurrencyKeys {
        const std::vector<std::string_view>* keys;
        std::string_view currency;
    };
    const CurrencyKeys currencyKeys[] = {{&CashGiftKeys, "Cash"},
                                         {&GoldGiftKeys, "Gold"},
                                         {&SilverKeyGiftKeys, "SilverKey"},
                                         {&GoldKeyGiftKeys, "GoldKey"},
                                         {&XPGiftKey, "XP"}};
    Currencies total;
    BuildingList buildings;
    for (const auto& [key, value] : pairs) {
        std::string lower = key;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        const auto match = std::find_if(std::begin(currencyKeys), std::end(currencyKeys),
                                        [&lower](const CurrencyKeys& k) { return Contains(*k.keys, lower); });
        if (match != std::end(currencyKeys)) {
            total = total + ParseCurrency(value, match->currency, limits);
        } else if (Contains(BuildingGiftKey, lower)) {
            if (const BuildingProperties* building = TryParseBuilding(value, configuration)) buildings.push_back(building);
        }
    }
    return Reward(std::move(total), std::move(buildings));
}

// Call it once per reward: the buildings and ordinary currencies stay in the reward after being
// given, so a second call would grant them again. Cranes and levels are zeroed before
// GiveCurrencies, so that they are not also given as balances.
void Reward::Give(GameState& gameState, CraneManager& craneManager, BuildingWarehouseManager& warehouse,
                  WarehouseSource source) {
    for (const BuildingProperties* building : _buildings)
        warehouse.SaveBuilding(*building, 0, /*wasBuildWithCash=*/false, /*newBuilding=*/true, source);
    const std::int64_t cranes = Decimal::Truncate(_currencies.GetValue(CraneName)).ToInt64();
    // The count is passed as 32 bits, so a larger amount is capped at INT32_MAX before the cast,
    // which could otherwise turn it into another number.
    if (cranes > 0) craneManager.AddCranes(static_cast<std::int32_t>(std::min<std::int64_t>(cranes, INT32_MAX)));
    _currencies.SetValue(CraneName, Decimal::Zero);
    // The experience is asked for before this reward's currencies are given, and joins any XP
    // already in it: XP 50 and LevelUp 2, if those levels need 300, become XP 350, given in one
    // go.
    const std::int64_t levels = Decimal::Truncate(_currencies.GetValue(LevelUpName)).ToInt64();
    if (levels > 0)
        _currencies = _currencies + Currency::XPCurrency(gameState.GetXpForLevelsUp(Decimal(static_cast<long long>(levels))));
    _currencies.SetValue(LevelUpName, Decimal::Zero);
    const Currencies given = _currencies.WithoutEmpty();
    if (!given.IsEmpty()) gameState.GiveCurrencies(given, CurrenciesEarnedReason::Reward);
}

}  // namespace kor
