#include "robustness/CitySave.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "buildings/Building.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/UpgradableBuilding.h"
#include "city/tiles/BuildingState.h"
#include "currency/GoldCostUtility.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/state/UpspeedableProcess.h"
#include "engine/platform/FileSystem.h"
#include "foundation/config/MultiplierType.h"
#include "foundation/config/PropertiesFile.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/storage/Storage.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/storage/StorageMap.h"
#include "foundation/utilities/KorUtilities.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/GridTile.h"
#include "islands/worldmap/AirshipState.h"
#include "islands/worldmap/WorldMap.h"
#include "registry/Properties.h"

namespace kor::robustness {

namespace {

constexpr std::int32_t Constructing = static_cast<std::int32_t>(BuildingState::Constructing);
constexpr std::int32_t WaitingForConstructionFinish =
    static_cast<std::int32_t>(BuildingState::WaitingForConstructionFinish);

std::optional<SavedProcess> ReadProcess(const StorageDictionary& tile, std::string_view key) {
    if (!tile.Contains(key)) return std::nullopt;
    const StorageDictionary process = tile.GetStorageDict(key);
    return SavedProcess{process.Get<double>(UpspeedableProcess::StartTimeKey, 0.0),
                        process.Get<double>(UpspeedableProcess::EndTimeKey, 0.0),
                        process.Get<bool>(UpspeedableProcess::SpeedupedKey, false),
                        process.Get<bool>(UpspeedableProcess::CancelledKey, false)};
}

// "Cash 500, Gold 12": the paid currencies of an amount.
std::string Text(const Currencies& currencies) {
    return "Cash " + currencies.GetValue("Cash").ToString() + ", Gold " + currencies.GetValue("Gold").ToString();
}

// The gold of a timer's time left, as UpspeedableProcess::UpspeedCost prices it.
Currency SpeedupPrice(const Multipliers& multipliers, double secondsLeft) {
    const auto seconds = static_cast<std::int64_t>(std::trunc(std::max(secondsLeft, 0.0)));
    return Currency::GoldCurrency(KorUtilities::Round(GoldCostUtility::GetSpeedupCostGoldForSeconds(multipliers, seconds),
                                                      RoundingMethod::Nearest, 0));
}

// The price of a speed-up bought some time within [earliest, latest) of a timer that would have run
// out at `end`; none when the time of the purchase changes the price (the save does not say when).
std::optional<Currency> SpeedupPriceBetween(const Multipliers& multipliers, double end, double earliest,
                                            double latest) {
    const Currency most = SpeedupPrice(multipliers, end - earliest);
    const Currency least = SpeedupPrice(multipliers, end - latest);
    if (!(most == least)) return std::nullopt;
    return most;
}

class Checker {
public:
    Checker(const CitySave& start, const CitySave& now, std::span<const Purchase> purchases, double maxGameSeconds,
            const BuildingKinds& kinds)
        : _start(start), _now(now), _purchases(purchases), _maxGameSeconds(maxGameSeconds), _kinds(kinds) {}

    CityCheck Run() {
        if (!_start.Problem.empty()) return Fail("the start save: " + _start.Problem);
        if (!_now.Problem.empty()) return Fail(_now.Problem);
        MatchStartBuildings();
        CountPurchases();
        CheckMoney();
        return std::move(_result);
    }

private:
    CityCheck Fail(std::string problem) {
        _result.Problems.push_back(std::move(problem));
        return std::move(_result);
    }
    void Problem(std::string text) { _result.Problems.push_back(std::move(text)); }
    void Pay(const Currency& price, const std::string& what) {
        _paid = _paid + price;
        _result.Paid.push_back(what + " (" + price.Name() + " " + price.Value().ToString() + ")");
    }
    const BuildingKind* Kind(const std::string& kind) {
        const auto found = _kinds.find(kind);
        return found == _kinds.end() ? nullptr : &found->second;
    }

    // Each start building once: on the grid under its identifier; else (it went through the
    // warehouse, which keeps no identifier) in the warehouse, or on the grid under a new identifier
    // at its level or above.
    void MatchStartBuildings() {
        std::map<std::string, std::vector<std::size_t>> onGrid;
        for (std::size_t i = 0; i < _now.Buildings.size(); ++i) {
            const SavedBuilding& building = _now.Buildings[i];
            if (!building.InWarehouse && !building.Identifier.empty()) onGrid[building.Identifier].push_back(i);
        }
        for (const auto& [identifier, found] : onGrid)
            if (found.size() > 1)
                Problem("the building " + identifier + " is on the grid " + std::to_string(found.size()) +
                        " times: " + _now.Buildings[found[0]].Describe() + ", " + _now.Buildings[found[1]].Describe());
        std::set<std::string> startIdentifiers;
        for (const SavedBuilding& building : _start.Buildings) {
            if (!building.Identifier.empty()) startIdentifiers.insert(building.Identifier);
            _startKinds.insert(building.Kind);
        }

        _used.assign(_now.Buildings.size(), false);
        std::vector<const SavedBuilding*> unmatched;
        for (const SavedBuilding& building : _start.Buildings) {
            const auto found = building.InWarehouse ? onGrid.end() : onGrid.find(building.Identifier);
            if (found == onGrid.end()) {
                unmatched.push_back(&building);
                continue;
            }
            const std::size_t index = found->second.front();
            _used[index] = true;
            if (_now.Buildings[index].Kind != building.Kind)
                Problem("the start save's " + building.Describe() + " has become " + _now.Buildings[index].Describe());
            CheckChanges(building, _now.Buildings[index]);
        }
        for (const SavedBuilding* building : unmatched) {
            std::optional<std::size_t> match;
            for (int pass = 0; pass < 2 && !match; ++pass)
                for (std::size_t i = 0; i < _now.Buildings.size() && !match; ++i) {
                    const SavedBuilding& candidate = _now.Buildings[i];
                    const bool wanted = pass == 0 ? candidate.InWarehouse
                                                  : !candidate.InWarehouse && !startIdentifiers.contains(candidate.Identifier);
                    // The warehouse keeps a building's level (a bought copy starts at level 0).
                    if (!_used[i] && wanted && candidate.Kind == building->Kind && candidate.Level >= building->Level)
                        match = i;
                }
            if (!match) {
                Problem("the start save's " + building->Describe() + " is neither on the grid nor in the warehouse");
                continue;
            }
            _used[*match] = true;
            _throughWarehouse.insert(building->Kind);
            CheckChanges(*building, _now.Buildings[*match]);
        }
    }

    // The buildings left over are the ones bought since: each must be one the player bought.
    void CountPurchases() {
        std::vector<bool> bought(_purchases.size(), false);
        for (std::size_t i = 0; i < _now.Buildings.size(); ++i) {
            if (_used[i]) continue;
            const SavedBuilding& building = _now.Buildings[i];
            std::optional<std::size_t> purchase;
            for (std::size_t p = 0; p < _purchases.size() && !purchase; ++p)
                if (!bought[p] && _purchases[p].Kind == building.Kind) purchase = p;
            if (building.InWarehouse || !purchase) {
                // A start building found elsewhere already: on the grid under its identifier and
                // in the warehouse too, or in the warehouse and placed again from it.
                const bool startKind = building.InWarehouse ? _startKinds.contains(building.Kind)
                                                            : _throughWarehouse.contains(building.Kind);
                if (startKind)
                    Problem("the start save's " + building.Kind + " is both on the grid and in the warehouse: " +
                            building.Describe() + " is one too many");
                else
                    Problem("one " + building.Describe() + " too many: the start save has none and none was bought");
                continue;
            }
            bought[*purchase] = true;
            PriceConstruction(_purchases[*purchase], building);
            SavedBuilding fresh;
            fresh.Kind = building.Kind;
            CheckChanges(fresh, building, true);
        }
        for (std::size_t p = 0; p < _purchases.size(); ++p)
            if (!bought[p]) _missing.push_back(_purchases[p]);
    }

    void PriceConstruction(const Purchase& purchase, const SavedBuilding& building) {
        const BuildingKind* kind = Kind(building.Kind);
        if (kind == nullptr) return;
        const BuildingProperties& properties = *kind->Properties;
        // The copies of its kind the player owned before it: while cash copies are still unlocked at
        // the player's level, the cash price is the configured one and an instant build costs no gold
        // for the building itself (BuildingProperties::GetConstructionCost).
        std::int32_t owned = 0;
        for (const SavedBuilding& other : _start.Buildings) owned += other.Kind == building.Kind ? 1 : 0;
        for (const Purchase& earlier : _purchases) {
            if (&earlier == &purchase) break;
            owned += earlier.Kind == building.Kind ? 1 : 0;
        }
        if (properties.IsGoldBuilding() || !properties.BaseConstructionCost().IsValid() ||
            owned >= properties.GetTotalUnlockedCount(_start.Level)) {
            Problem("the test does not price " + building.Describe() + ": no cash copy of it is left at level " +
                    std::to_string(_start.Level));
            return;
        }
        Pay(Price(purchase, *kind), building.Kind + (purchase.Instant ? " bought at once for gold" : " bought for cash"));
    }

    // A building's price while a cash copy of it is left: its cash price, or at once the gold of its
    // construction time, at least its instant price (BuildingProperties::GetInstantConstructionCost).
    Currency Price(const Purchase& purchase, const BuildingKind& kind) const {
        const BuildingProperties& properties = *kind.Properties;
        if (!purchase.Instant) return properties.BaseConstructionCost();
        const Currency time = SpeedupPrice(_now.GameMultipliers, properties.ConstructionDurationSeconds());
        return Currency::GoldCurrency(Decimal::Max(time.Value(), kind.InstantGold));
    }

    // What the player paid to change a building from `before` (in the start save, or new when bought)
    // to `after`: a construction sped up, upgrades done at once, an upgrade running.
    void CheckChanges(const SavedBuilding& before, const SavedBuilding& after, bool bought = false) {
        const BuildingKind* kind = Kind(after.Kind);
        if (kind == nullptr) return;
        const BuildingProperties& properties = *kind->Properties;
        const Multipliers& multipliers = _now.GameMultipliers;

        // A construction of the start save that cannot have run out by itself and is over (or sped up):
        // its speed-up was bought.
        if (!bought && before.State == Constructing && before.Construction) {
            const SavedProcess& timer = *before.Construction;
            const bool over = after.InWarehouse || after.State >= WaitingForConstructionFinish;
            const bool spedUp = after.State == Constructing && after.Construction && after.Construction->Speedupped &&
                                after.Identifier == before.Identifier;
            if (timer.End <= _maxGameSeconds) {
                Problem("the test cannot tell whether the construction of " + before.Describe() +
                        " was sped up: it may have ended by itself");
            } else if (spedUp) {
                // The speed-up ended the timer when it was bought.
                Pay(SpeedupPrice(multipliers, timer.End - after.Construction->End),
                    "the construction of " + before.Kind + " sped up");
            } else if (over) {
                const auto price = SpeedupPriceBetween(multipliers, timer.End, std::max(timer.Start, 0.0), _maxGameSeconds);
                if (price)
                    Pay(*price, "the construction of " + before.Kind + " sped up");
                else
                    Problem("the test cannot price the speed-up of " + before.Describe() +
                            ": its price depends on when it was bought");
            }
        }

        // A construction opened since (or stored or placed again since, which it must have been
        // opened for): its experience was earned.
        const auto finished = [](const SavedBuilding& building) {
            return building.InWarehouse || building.State > WaitingForConstructionFinish;
        };
        if (finished(after) && !finished(before) && (bought || before.State >= 0)) {
            const Currency& reward = properties.ConstructionReward();
            if (reward.IsValid() && reward.Value() > Decimal::Zero) {
                _opened = _opened + reward;
                _openings.push_back(after.Kind + " opened (" + reward.Name() + " " + reward.Value().ToString() + ")");
            }
        }

        // Levels gained: upgrades at once (a timed one cannot have ended), but for an upgrade the
        // start save had running already (paid before).
        if (after.Level < before.Level)
            Problem(after.Describe() + " has lost levels: it had level " + std::to_string(before.Level));
        for (std::int32_t level = before.Level; level < after.Level; ++level) {
            if (level == before.Level && before.Upgrade && !before.Upgrade->Cancelled) continue;
            const auto& durations = properties.UpgradeDurationsSeconds();
            if (!durations.empty() &&
                durations[static_cast<std::size_t>(std::clamp<std::int32_t>(level, 0, static_cast<std::int32_t>(durations.size()) - 1))] <=
                    _maxGameSeconds)
                Problem("the test cannot tell whether " + after.Describe() + " was upgraded at once: a timed upgrade may have ended");
            Pay(UpgradePrice(*kind, properties.UpgradeGoldCosts(), level, MultiplierType::CommercialInstantGoldCostUpgrade),
                after.Kind + " upgraded at once to level " + std::to_string(level + 1));
        }

        // A timed upgrade running that the start save did not have: paid when it started.
        if (after.Upgrade && !after.Upgrade->Cancelled) {
            const bool startedBefore = before.Upgrade && !before.Upgrade->Cancelled && before.Level == after.Level &&
                                       before.Upgrade->Start == after.Upgrade->Start;
            if (!startedBefore)
                Pay(UpgradePrice(*kind, properties.UpgradeCashCosts(), after.Level, MultiplierType::CommercialCashCostUpgrade),
                    after.Kind + " upgrading to level " + std::to_string(after.Level + 1) + " for cash");
        }
    }

    // An upgrade's configured price from `level` (UpgradableBuilding, KorCommercialBuilding).
    Currency UpgradePrice(const BuildingKind& kind, const std::vector<Currency>& prices, std::int32_t level,
                          MultiplierType commercialMultiplier) {
        if (prices.empty()) return Currency::Invalid;
        const Currency price =
            prices[static_cast<std::size_t>(std::clamp<std::int32_t>(level, 0, static_cast<std::int32_t>(prices.size()) - 1))];
        if (!kind.Commercial) return price;
        return price.Multiply(_now.GameMultipliers.GetMultiplier(commercialMultiplier), RoundingMethod::Nearest, 0);
    }

    // The lifetime spendings since the start are the prices of what the save shows paid for, the
    // experience earned since is that of the constructions the save shows opened, and each balance
    // is the start balance with what was earned and spent since.
    void CheckMoney() {
        for (const char* currency : {"Cash", "Gold", "XP"}) {
            const Decimal spent = _now.Spent.GetValue(currency) - _start.Spent.GetValue(currency);
            const Decimal earned = _now.Earned.GetValue(currency) - _start.Earned.GetValue(currency);
            const Decimal balance = _start.Balance.GetValue(currency) + earned - spent;
            if (balance != _now.Balance.GetValue(currency))
                Problem(std::string("the balance of ") + currency + " is " + _now.Balance.GetValue(currency).ToString() +
                        " where the lifetime totals give " + balance.ToString() + " (start " +
                        _start.Balance.GetValue(currency).ToString() + ", earned " + earned.ToString() + ", spent " +
                        spent.ToString() + " since)");
        }
        const Decimal experience = _now.Earned.GetValue("XP") - _start.Earned.GetValue("XP");
        if (experience != _opened.GetValue("XP")) {
            std::string shown;
            for (const std::string& what : _openings) shown += (shown.empty() ? "" : ", ") + what;
            Problem("experience earned since the start: " + experience.ToString() + ", but the constructions the save " +
                    "shows opened give " + _opened.GetValue("XP").ToString() + " (" + (shown.empty() ? "none" : shown) + ")");
        }

        const Currencies spent = _now.Spent - _start.Spent;
        if (_paid.GetValue("Cash") == spent.GetValue("Cash") && _paid.GetValue("Gold") == spent.GetValue("Gold")) return;
        std::string shown;
        for (const std::string& what : _result.Paid) shown += (shown.empty() ? "" : ", ") + what;
        std::string problem = "spent since the start: " + Text(spent) + ", where what the save shows done or running costs " +
                              Text(_paid) + " (" + (shown.empty() ? "nothing" : shown) + ")";
        // A building bought (its price spent) that is in the save neither on the grid nor in the warehouse.
        const Currencies unexplained = spent - _paid;
        for (const Purchase& purchase : _missing) {
            const BuildingKind* kind = Kind(std::string(purchase.Kind));
            if (kind == nullptr) continue;
            const Currency price = Price(purchase, *kind);
            if (price.IsValid() && unexplained.GetValue(price.Name()) == price.Value())
                problem += "; the " + std::string(purchase.Kind) + " bought for " + price.Name() + " " +
                           price.Value().ToString() + " is neither on the grid nor in the warehouse";
        }
        Problem(problem);
    }

    const CitySave& _start;
    const CitySave& _now;
    std::span<const Purchase> _purchases;
    double _maxGameSeconds;
    const BuildingKinds& _kinds;
    CityCheck _result;
    std::vector<bool> _used;                // buildings of `now` accounted for
    std::set<std::string> _startKinds;        // kinds of the start save's buildings
    std::set<std::string> _throughWarehouse;  // kinds of start buildings found without their identifier
    std::vector<Purchase> _missing;         // purchases of which no building is in the save
    Currencies _paid;
    Currencies _opened;                  // the experience of the constructions opened since
    std::vector<std::string> _openings;  // and which they are
};

}  // namespace

ShippedConfiguration::ShippedConfiguration() {
    std::ifstream file(std::filesystem::path(KOR5_CONTENT_DIR) / "kor5.objects.properties");
    _text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    _properties = std::make_unique<Properties>(ConfigurationText{_text}, OrderedStringDictionary());
    std::set<std::string> commercial;
    for (const BuildingProperties* building : _properties->AllCommercialBuildings()) commercial.insert(building->BaseKey());
    for (const BuildingProperties* building : _properties->AllBuildingProperties()) {
        GridTileProperties entries(_properties->PropsDict(), building->BaseKey());
        _kinds[building->BaseKey()] =
            BuildingKind{building, commercial.contains(building->BaseKey()),
                         entries.GetProperty<Decimal>("constructionInstantGold", Decimal::Zero, true)};
    }
}

ShippedConfiguration::~ShippedConfiguration() = default;

std::string SavedBuilding::Describe() const {
    std::string text = Kind + " (level " + std::to_string(Level);
    if (!InWarehouse) {
        text += ", state " + std::to_string(State);
        if (Construction) text += Construction->Speedupped ? ", construction sped up" : ", under construction";
        if (Upgrade) text += Upgrade->Cancelled ? ", upgrade cancelled" : ", upgrading";
    }
    return text + ") " + (InWarehouse ? "in " : "at ") + Place;
}

CitySave ReadCitySave(const std::string& dataFolder, const BuildingKinds& kinds) {
    CitySave save;
    const std::string folder = engine::FileSystem::Combine(dataFolder, StorageController::RootFolder);
    if (!std::filesystem::is_directory(folder)) {
        save.Problem = "no save folder in " + dataFolder;
        return save;
    }
    Storage storage(folder);
    const StorageDictionary root(storage.Root());
    if (!root.Contains(StorageController::CloudStorageRootKey)) {
        save.Problem = "the save in " + folder + " does not load (no readable save file)";
        return save;
    }
    const StorageDictionary game =
        root.GetStorageDict(StorageController::CloudStorageRootKey).GetStorageDict(StorageController::GameRootKey);

    for (const StorageMap::Entry& island : *game.InternalDictionary()) {
        const StorageMapPtr* islandMap = island.Value.TryGet<StorageMapPtr>();
        if (!island.Key().starts_with("Island") || islandMap == nullptr || *islandMap == nullptr) continue;
        const StorageDictionary islandSave(*islandMap);
        if (!islandSave.Contains("IsometricGrid")) continue;
        for (const StorageMap::Entry& entry : *islandSave.GetStorageDict("IsometricGrid").InternalDictionary()) {
            const StorageMapPtr* tileMap = entry.Value.TryGet<StorageMapPtr>();
            if (tileMap == nullptr || *tileMap == nullptr) continue;
            const StorageDictionary record(*tileMap);
            SavedBuilding building;
            building.Kind = record.Get<std::string>(IsometricGrid::PrefabNameKey, std::string());
            if (!kinds.contains(building.Kind)) continue;  // scenery, roads, signs, chests, the platform
            const StorageDictionary tile = record.GetStorageDict(IsometricGrid::GridTileKey);
            building.Identifier = tile.Get<std::string>(GridTile::UniqueIdentifierKey, std::string());
            building.Place = std::string(island.Key()) + " " + std::string(entry.Key());
            building.Level = tile.Get<std::int32_t>(UpgradableBuilding::LevelKey, 0);
            building.State = tile.Get<std::int32_t>(Building::StateKey, -1);
            building.Construction = ReadProcess(tile, Building::ConstructionProcessKey);
            building.Upgrade = ReadProcess(tile, UpgradableBuilding::UpgradeProcessKey);
            save.Buildings.push_back(std::move(building));
        }
    }
    const StorageDictionary warehouse = game.GetStorageDict("BuildingWarehouseManager");
    for (const std::string_view list : {BuildingWarehouseManager::StoredBuildingsKey, BuildingWarehouseManager::NewBuildingsKey})
        for (const StorageDictionary& stored : warehouse.GetList<StorageDictionary>(list)) {
            SavedBuilding building;
            building.Kind = stored.Get<std::string>("name", std::string());
            building.Level = stored.Get<std::int32_t>("level", 0);
            building.InWarehouse = true;
            building.Place = "the warehouse (" + std::string(list) + ")";
            save.Buildings.push_back(std::move(building));
        }

    const StorageDictionary state = game.GetStorageDict("GameState");
    save.Balance = Currencies(state.GetStorageDict(GameState::EarnedBalanceKey)) +
                   Currencies(state.GetStorageDict(GameState::GiftedBalanceKey));
    save.Earned = Currencies(state.GetStorageDict(GameState::CurrenciesEarnedKey));
    save.Spent = Currencies(state.GetStorageDict(GameState::CurrenciesSpentKey));
    save.Level = state.Get<std::int32_t>(GameState::LevelKey, 1);
    save.AirshipState = game.GetStorageDict("WorldMap")
                            .GetStorageDict(WorldMap::AirshipKey)
                            .Get<std::int32_t>(AirshipState::StateKey, -1);
    const StorageDictionary forever = root.GetStorageDict(StorageController::ForeverRootKey);
    save.GameMultipliers = Multipliers(forever.GetStorageDict("WebService").GetStorageDict("Multipliers"));
    return save;
}

CityCheck CheckCity(const CitySave& start, const CitySave& now, std::span<const Purchase> purchases,
                    double maxGameSeconds, const BuildingKinds& kinds) {
    return Checker(start, now, purchases, maxGameSeconds, kinds).Run();
}

}  // namespace kor::robustness
