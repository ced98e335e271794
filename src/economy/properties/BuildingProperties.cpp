/*
 * Reads a building type's configuration once and answers what may be built, when and at what
 * price. The answers combine that fixed data with the player's level and with copies counted both
 * on the map and in the warehouse. The unlock list drives most of them: each entry is a level that
 * allows one more copy. Construction cost starts from the configured price and turns into rising
 * gold once the cash copies are used up, and the instant price builds on that result.
 */
#include "economy/properties/BuildingProperties.h"

#include <algorithm>
#include <utility>

#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "currency/GoldCostUtility.h"
#include "foundation/utilities/EnumExtensions.h"
#include "localization/Localization.h"

namespace kor {

namespace {

// Keeps the order of the amounts, so an index means the same in the configuration and in the list.
std::vector<Currency> CurrencyList(const std::vector<Decimal>& amounts, const char* name) {
    std::vector<Currency> list;
    list.reserve(amounts.size());
    for (const Decimal& amount : amounts) list.emplace_back(name, amount);
    return list;
}

}  // namespace

// Gold added to the price for each copy already owned beyond those counted as cash copies.
const Decimal BuildingProperties::ConstructionCostGoldPenalty = Decimal(2);

// The base class is built first, so SurfaceType() is ready for the road check, which is off for
// anything not on land. A building is activatable only if both grid coordinates are configured;
// otherwise they default to -1. Despite their names, _upgradeCashRewards and _upgradeGoldRewards
// hold SilverKey and GoldKey amounts.
BuildingProperties::BuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : GridTileProperties(propsDict, std::move(baseKey)),
      _constructionReward("XP", GetProperty("constructionXP", Decimal::Zero, true)),
      _baseConstructionCost(GetProperty("constructionCost", Currency::Invalid, true)),
      _constructionInstantGoldCost(GetProperty("constructionInstantGold", Decimal::Zero, true)),
      _constructionDurationSeconds(GetProperty<std::int32_t>("constructionDurationSeconds", 0)),
      _demolishDurationSeconds(GetProperty<std::int32_t>("demolishDurationSeconds", 0)),
      _constructionCranes(GetProperty<std::int32_t>("constructionCranes", 1, true)),
      _goldCostAtMax(GetProperty<std::int32_t>("goldCostAtMax", 0, true)),
      _checkForRoad(GetProperty("checkForRoad", true, true) && EnumExtensions::IsLand(SurfaceType())),
      _movable(GetProperty("movable", true)),
      _destructible(GetProperty("destructible", true)),
      _stringReference(GetProperty("stringReference", UnknownString.data())),
      _upgradeCashCosts(CurrencyList(GetProperty("upgradeCash", std::vector<Decimal>(), true), "Cash")),
      _upgradeGoldCosts(CurrencyList(GetProperty("upgradeInstantGold", std::vector<Decimal>(), true), "Gold")),
      _upgradeCashRewards(CurrencyList(GetProperty("rewardSilverKeys", std::vector<Decimal>(), true), "SilverKey")),
      _upgradeGoldRewards(CurrencyList(GetProperty("rewardGoldKeys", std::vector<Decimal>(), true), "GoldKey")),
      _upgradeDurationsSeconds(GetProperty("upgradeDurationSeconds", std::vector<std::int32_t>(), true)),
      _upgradeCranes(GetProperty<std::int32_t>("upgradeCranes", 1, true)),
      _gridPosition(GetProperty<std::int32_t>("gridPositionX", -1, true),
                    GetProperty<std::int32_t>("gridPositionY", -1, true)),
      _activatable(HasProperty("gridPositionX") && HasProperty("gridPositionY")),
      _happinessPerLevel(GetProperty("happiness", std::vector<std::int32_t>(), true)),
      _unlockLevels(GetProperty("unlocks", std::vector<std::int32_t>(), true)),
      _silverKeysConstructionCost(GetProperty("constructionCostKeysSilver", Decimal::Zero, true)),
      _goldKeysConstructionCost(GetProperty("constructionCostKeysGold", Decimal::Zero, true)) {}

ILocalizedStringPtr BuildingProperties::LocalizedName() const { return Localization::Key(_stringReference); }

bool BuildingProperties::CanBeBuilt(std::int32_t level, const GameStats& gameStats,
                                    const IBuildingWarehouseCounts& buildingWarehouseManager) const {
    // Buildings priced in gold from the start have no copy limit and ignore the unlock levels.
    if (_baseConstructionCost.Name() == "Gold") return true;
    // Stored copies count too, so moving a building to the warehouse does not free a slot.
    // Widening before the addition avoids 32-bit overflow.
    const std::int64_t copies = static_cast<std::int64_t>(gameStats.NumberOf(BaseKey())) +
                                buildingWarehouseManager.GetBuildingCount(BaseKey());
    return copies < GetTotalUnlockedCount(level);
}

std::vector<BuildingProperty> BuildingProperties::GetShownProperties(bool preview) const {
    // The construction reward is shown as experience only when it is experience.
    if (!preview || !_constructionReward.IsMatchingName("XP")) return {};
    return {BuildingProperty::ConstructionXp};
}

bool BuildingProperties::IsUnlocked(std::int32_t level) const {
    // Without unlock levels, a building is available from the start.
    return _unlockLevels.empty() || level >= _unlockLevels.front();
}

// With unlocks 3, 5, 9: level 1 gives 3, level 5 gives 9, and level 9 gives NoFurtherUnlockLevel,
// as does an empty list.
std::int32_t BuildingProperties::GetNextUnlockLevel(std::int32_t level) const {
    if (!IsUnlocked(level)) return _unlockLevels.front();
    for (std::int32_t unlock : _unlockLevels)
        if (unlock > level) return unlock;
    return NoFurtherUnlockLevel;
}

std::int32_t BuildingProperties::GetTotalUnlockedCount(std::int32_t level) const {
    // No unlock levels means a single copy at every level, not an unlimited number.
    if (_unlockLevels.empty()) return 1;
    std::int32_t count = 0;
    for (std::int32_t unlock : _unlockLevels) {
        // Stopping here relies on the list being in ascending order. Repeated levels each count:
        // 3, 5, 5 allows three copies at level 5.
        if (unlock > level) break;
        ++count;
    }
    return count;
}

Currency BuildingProperties::GetConstructionCost(const GameState& gameState, const GameStats& gameStats,
                                                 const IBuildingWarehouseCounts& buildingWarehouseManager) const {
    Currency cost = _baseConstructionCost;
    // Without unlock levels the price never rises, and an invalid cost is passed on unchanged for
    // the caller to check.
    if (_unlockLevels.empty() || !cost.IsValid()) return cost;

    const std::int64_t cashCopies = static_cast<std::int64_t>(gameStats.CashCount(BaseKey())) +
                                    buildingWarehouseManager.GetCashBuildingCount(BaseKey());
    const std::int64_t allCopies = static_cast<std::int64_t>(gameStats.NumberOf(BaseKey())) +
                                   buildingWarehouseManager.GetBuildingCount(BaseKey());

    if (cost.Name() != "Gold") {
        const std::int32_t level = gameState.Level();
        // Counts the copies that the current level lets the player buy at the normal price.
        const auto unlocked = std::count_if(_unlockLevels.begin(), _unlockLevels.end(),
                                            [level](std::int32_t unlock) { return unlock <= level; });
        // All normal-price slots are taken, so the configured price gives way to _goldCostAtMax in
        // gold.
        if (cashCopies >= unlocked) cost = Currency::GoldCurrency(Decimal(_goldCostAtMax));
    }
    // Tested again rather than as an else, because the cost may just have become gold and then
    // needs the surcharge too.
    if (cost.Name() == "Gold") {
        // The two totals come from separate counters, so the difference is kept from going below
        // zero.
        const std::int64_t goldCopies = std::max<std::int64_t>(0, allCopies - cashCopies);
        // With _goldCostAtMax 10, two unlocked slots, two cash copies and three copies in all, one
        // is a gold copy and the next costs 10 + 2 * 1 = 12.
        cost = cost + ConstructionCostGoldPenalty * Decimal(static_cast<long long>(goldCopies));
    }
    return cost;
}

Currency BuildingProperties::GetInstantConstructionCost(const GameState& gameState, const GameStats& gameStats,
                                                        const IBuildingWarehouseCounts& buildingWarehouseManager,
                                                        const Multipliers& multipliers) const {
    const Currency cost = GetConstructionCost(gameState, gameStats, buildingWarehouseManager);
    // Only a gold price enters the sum; a price in another currency adds nothing here.
    const Decimal gold = cost.Name() == "Gold" ? cost.Value() : Decimal::Zero;
    // Adds at least 1 gold even for a duration of 0, because the speed-up price has that minimum.
    const Decimal speedup = GoldCostUtility::GetSpeedupCostGoldForSeconds(multipliers, _constructionDurationSeconds);
    // _constructionInstantGoldCost acts as a floor: 12 gold plus 2 for the time gives 14, but a
    // configured 20 would win.
    return Currency::GoldCurrency(Decimal::Max(gold + speedup, _constructionInstantGoldCost));
}

}  // namespace kor
