// What the player receives, wherever it comes from (chests, gifts, videos, popups): named currency
// amounts, which may hold the pseudo-currencies "Crane" and "LevelUp", plus buildings in order (the
// same building may come more than once). One value type, so every feature stores, adds and gives
// rewards the same way. It also reads the two text forms in which rewards arrive from outside: the web
// service's comma-separated tokens and a push message's key/value pairs. Showing a reward is the
// reward views' job.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/WarehouseSource.h"
#include "currency/Currencies.h"
#include "currency/Currency.h"
#include "foundation/storage/IStorable.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class BuildingProperties;
class BuildingWarehouseManager;
class CraneManager;
class GameState;
class ITileConfiguration;
class RewardProperties;

class Reward final : public IStorable {
public:
    static constexpr std::string_view CurrenciesKey = "Currencies";
    static constexpr std::string_view BuildingsKey = "Buildings";
    static constexpr std::string_view CraneName = "Crane";
    static constexpr std::string_view LevelUpName = "LevelUp";

    // Push-message keys, lower case (a key is lower-cased before it is looked up).
    static const std::vector<std::string_view> CashGiftKeys;
    static const std::vector<std::string_view> GoldGiftKeys;
    static const std::vector<std::string_view> SilverKeyGiftKeys;
    static const std::vector<std::string_view> GoldKeyGiftKeys;
    static const std::vector<std::string_view> XPGiftKey;
    static const std::vector<std::string_view> BuildingGiftKey;

    using BuildingList = std::vector<const BuildingProperties*>;  // not owned: the configuration's

    Reward() = default;
    explicit Reward(Currencies currencies) : _currencies(std::move(currencies)) {}
    explicit Reward(const Currency& currency);
    Reward(Currencies currencies, BuildingList buildings)
        : _currencies(std::move(currencies)), _buildings(std::move(buildings)) {}
    // The stored form; a building name the configuration no longer knows is dropped with an error.
    Reward(const StorageDictionary& storage, ITileConfiguration& configuration);

    Currencies& GetCurrencies() { return _currencies; }
    const Currencies& GetCurrencies() const { return _currencies; }
    void SetCurrencies(Currencies currencies) { _currencies = std::move(currencies); }
    BuildingList& Buildings() { return _buildings; }
    const BuildingList& Buildings() const { return _buildings; }
    // No non-zero currency and no building.
    bool IsEmpty() const { return _currencies.IsEmpty() && _buildings.empty(); }

    StorageDictionary Serialize() const override;

    // Currencies summed per name; buildings of `a`, then those of `b`.
    friend Reward operator+(const Reward& a, const Reward& b);
    // A missing reward adds nothing: the result is the other one.
    friend std::optional<Reward> operator+(const std::optional<Reward>& a, const std::optional<Reward>& b);
    // Currencies per name (a missing name counts as 0); `a`'s buildings without, for each building
    // of `b` in order, its first equal entry (entries `a` lacks are ignored).
    friend Reward operator-(const Reward& a, const Reward& b);
    friend bool operator==(const Reward& a, const Reward& b) {
        return a._currencies == b._currencies && a._buildings == b._buildings;
    }

    // The web service's reward text: comma-separated tokens "XP", "SK", "GK", "CR", "T", "G" or "C"
    // followed by an integer amount, or "B" followed by a building name. Bad tokens are logged and
    // skipped; an amount of zero or less, or above the configured ceiling, is refused with a log.
    static Reward ParseFromServer(std::string_view text, ITileConfiguration& configuration,
                                  const RewardProperties& limits);
    // A push message's pairs, keys read without regard to case; other keys are ignored. Amounts are
    // refused as in the reward text.
    static Reward ParseFromFirebaseMessage(const std::map<std::string, std::string>& pairs,
                                           ITileConfiguration& configuration, const RewardProperties& limits);
    // One amount of a text from outside as currencies of `currencyName`; empty (with the error
    // logged) when it is not an integer, is zero or less, or lies above the ceiling.
    static Currencies ParseCurrency(std::string_view text, std::string_view currencyName,
                                    const RewardProperties& limits);
    // The building of that base key, or none with the error logged.
    static const BuildingProperties* TryParseBuilding(std::string_view name, ITileConfiguration& configuration);

    // Grants the reward: its buildings into the warehouse as new (level 0, not built with cash, from
    // `source`), its cranes, the experience of its levels, then its other currencies as gifts. Changes
    // the reward: "Crane" and "LevelUp" read 0 afterwards and a level-up carries its experience as
    // "XP".
    void Give(GameState& gameState, CraneManager& craneManager, BuildingWarehouseManager& warehouse,
              WarehouseSource source);

private:
    Currencies _currencies;
    BuildingList _buildings;
};

}  // namespace kor
