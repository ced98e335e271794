// The configuration of one kind of building: its price and how the price grows with the copies the
// player owns, construction and demolition times, cranes, experience, upgrade tables, unlock levels,
// the flags for placing, moving and demolishing, and its translated name. The base key is the
// building's name, its identifier in statistics, warehouse entries, rewards and deals. The five
// kinds (commercial, community, decoration, landmark, residential) add what their buildings need.
//
// Read-only after construction; the lists are shared with callers, which copy before changing.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "economy/properties/BuildingProperty.h"
#include "economy/properties/IBuildingWarehouseCounts.h"
#include "currency/Currency.h"
#include "foundation/values/Decimal.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/config/Multipliers.h"
#include "foundation/config/balance/BalanceAnnotations.h"
#include "foundation/config/tiles/GridIndex.h"
#include "localization/ILocalizedString.h"

namespace kor {

class GameState;
class GameStats;

class BuildingProperties : public GridTileProperties {
public:
    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassExtensionAttribute<GridTileProperties>{},
        BalancePropertyAttribute{.Key = "constructionXP", .RequiredKey = false,
            .ParseType = PropertyParseType::Decimal},
        BalancePropertyAttribute{.Key = "constructionCost", .RequiredKey = false,
            .ParseType = PropertyParseType::Currency},
        BalancePropertyAttribute{.Key = "constructionInstantGold", .RequiredKey = false,
            .ParseType = PropertyParseType::Decimal},
        BalancePropertyAttribute{.Key = "constructionDurationSeconds", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "demolishDurationSeconds", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "constructionCranes", .RequiredKey = false,
            .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "goldCostAtMax", .RequiredKey = false, .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "checkForRoad", .RequiredKey = false, .ParseType = PropertyParseType::Boolean},
        BalancePropertyAttribute{.Key = "movable", .ParseType = PropertyParseType::Boolean},
        BalancePropertyAttribute{.Key = "destructible", .ParseType = PropertyParseType::Boolean},
        BalancePropertyAttribute{.Key = "stringReference", .ParseType = PropertyParseType::String},
        BalancePropertyAttribute{.Key = "upgradeCash", .RequiredKey = false,
            .ParseType = PropertyParseType::DecimalList},
        BalancePropertyAttribute{.Key = "upgradeInstantGold", .RequiredKey = false,
            .ParseType = PropertyParseType::DecimalList},
        BalancePropertyAttribute{.Key = "rewardSilverKeys", .RequiredKey = false,
            .ParseType = PropertyParseType::DecimalList},
        BalancePropertyAttribute{.Key = "rewardGoldKeys", .RequiredKey = false,
            .ParseType = PropertyParseType::DecimalList},
        BalancePropertyAttribute{.Key = "upgradeDurationSeconds", .RequiredKey = false,
            .ParseType = PropertyParseType::Int32List},
        BalancePropertyAttribute{.Key = "upgradeCranes", .RequiredKey = false, .ParseType = PropertyParseType::Int32},
        BalanceHiddenPropertyAttribute{{.Key = "gridPositionX", .RequiredKey = false,
                                        .ParseType = PropertyParseType::Int32}},
        BalanceHiddenPropertyAttribute{{.Key = "gridPositionY", .RequiredKey = false,
                                        .ParseType = PropertyParseType::Int32}},
        BalancePropertyAttribute{.Key = "happiness", .RequiredKey = false, .ParseType = PropertyParseType::Int32List},
        BalancePropertyAttribute{.Key = "unlocks", .RequiredKey = false, .ParseType = PropertyParseType::Int32List},
        BalancePropertyAttribute{.Key = "constructionCostKeysSilver", .RequiredKey = false,
            .ParseType = PropertyParseType::Decimal},
        BalancePropertyAttribute{.Key = "constructionCostKeysGold", .RequiredKey = false,
            .ParseType = PropertyParseType::Decimal},
        BalanceEquallySizedPropertiesAttribute{"upgradeCash", "upgradeInstantGold", "rewardSilverKeys",
            "rewardGoldKeys"},
        BalancePairedPropertiesAttribute{"upgradeCash", "upgradeInstantGold", "rewardSilverKeys", "rewardGoldKeys"},
        BalanceSortedArrayPropertiesAttribute{.Key = "upgradeCash", .Ascending = true},
        BalanceSortedArrayPropertiesAttribute{.Key = "upgradeInstantGold", .Ascending = true},
        BalanceSortedArrayPropertiesAttribute{.Key = "rewardSilverKeys", .Ascending = true},
        BalanceSortedArrayPropertiesAttribute{.Key = "rewardGoldKeys", .Ascending = true},
        BalanceSortedArrayPropertiesAttribute{.Key = "upgradeDurationSeconds", .Ascending = true},
        BalanceSortedArrayPropertiesAttribute{.Key = "happiness", .Ascending = true},
        BalanceSortedArrayPropertiesAttribute{.Key = "unlocks", .Ascending = true},
    };

    // Gold added to a gold price for every copy already bought for gold.
    static const Decimal ConstructionCostGoldPenalty;
    // GetNextUnlockLevel beyond the last unlock level.
    static constexpr std::int32_t NoFurtherUnlockLevel = std::numeric_limits<std::int32_t>::max();

    BuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "constructionXP" as an "XP" currency (default 0).
    const Currency& ConstructionReward() const { return _constructionReward; }
    // "constructionCost": the price of the first copy; the invalid currency when missing.
    const Currency& BaseConstructionCost() const { return _baseConstructionCost; }
    std::int32_t ConstructionDurationSeconds() const { return _constructionDurationSeconds; }
    std::int32_t DemolishDurationSeconds() const { return _demolishDurationSeconds; }
    // Default 1.
    std::int32_t ConstructionCranes() const { return _constructionCranes; }
    // The gold price of a cash building once all cash copies unlocked so far are owned.
    std::int32_t GoldCostAtMax() const { return _goldCostAtMax; }
    // "checkForRoad" (default true), and only on land: a building on water never needs a road.
    bool CheckForRoad() const { return _checkForRoad; }
    bool Movable() const { return _movable; }
    bool Destructible() const { return _destructible; }
    // Translation key of the name (default "unknown").
    const std::string& StringReference() const { return _stringReference; }
    // One currency per upgrade step: "Cash" ("upgradeCash"), "Gold" ("upgradeInstantGold"),
    // "SilverKey" ("rewardSilverKeys"), "GoldKey" ("rewardGoldKeys").
    const std::vector<Currency>& UpgradeCashCosts() const { return _upgradeCashCosts; }
    const std::vector<Currency>& UpgradeGoldCosts() const { return _upgradeGoldCosts; }
    const std::vector<Currency>& UpgradeCashRewards() const { return _upgradeCashRewards; }
    const std::vector<Currency>& UpgradeGoldRewards() const { return _upgradeGoldRewards; }
    const std::vector<std::int32_t>& UpgradeDurationsSeconds() const { return _upgradeDurationsSeconds; }
    std::int32_t UpgradeCranes() const { return _upgradeCranes; }
    // The fixed cell of a building that stands on the island from the start; (-1, -1) otherwise.
    GridIndex GridPosition() const { return _gridPosition; }
    const std::vector<std::int32_t>& HappinessPerLevel() const { return _happinessPerLevel; }
    // Player levels at which one more copy becomes available (ascending).
    const std::vector<std::int32_t>& UnlockLevels() const { return _unlockLevels; }
    // The building's worth in keys (key deals, chests).
    const Decimal& SilverKeysConstructionCost() const { return _silverKeysConstructionCost; }
    const Decimal& GoldKeysConstructionCost() const { return _goldKeysConstructionCost; }

    // The number of upgrade steps ("upgradeCash" entries).
    std::int32_t MaximumLevel() const { return static_cast<std::int32_t>(_upgradeCashCosts.size()); }
    // Both "gridPositionX" and "gridPositionY" are configured, whatever their values.
    bool Activatable() const { return _activatable; }
    bool IsGoldBuilding() const { return _baseConstructionCost.Name() == "Gold"; }
    ILocalizedStringPtr LocalizedName() const;

    // The translatable name of the building's shop category.
    virtual ILocalizedStringPtr CategoryName() const = 0;
    // Whether one more copy may be bought now: a gold building always; otherwise while the copies on
    // the islands and in the warehouse are fewer than the copies unlocked at the level.
    virtual bool CanBeBuilt(std::int32_t level, const GameStats& gameStats,
                            const IBuildingWarehouseCounts& buildingWarehouseManager) const;
    // The building popup's rows for this building; preview: the popup shows a building not placed.
    virtual std::vector<BuildingProperty> GetShownProperties(bool preview) const;

    // True without unlock levels, else from the first one on.
    bool IsUnlocked(std::int32_t level) const;
    // The first unlock level when still locked, else the first one above the level;
    // NoFurtherUnlockLevel when there is none.
    std::int32_t GetNextUnlockLevel(std::int32_t level) const;
    // 1 without unlock levels, else the leading unlock levels reached.
    std::int32_t GetTotalUnlockedCount(std::int32_t level) const;

    // The price of the next copy: the cash price while unlocked cash copies remain, then
    // GoldCostAtMax gold; a gold price grows by ConstructionCostGoldPenalty per copy bought for gold.
    Currency GetConstructionCost(const GameState& gameState, const GameStats& gameStats,
                                 const IBuildingWarehouseCounts& buildingWarehouseManager) const;
    // "Gold": the gold part of the price plus the gold price of the construction time, at least
    // "constructionInstantGold".
    Currency GetInstantConstructionCost(const GameState& gameState, const GameStats& gameStats,
                                        const IBuildingWarehouseCounts& buildingWarehouseManager,
                                        const Multipliers& multipliers) const;

private:
    Currency _constructionReward;
    Currency _baseConstructionCost;
    Decimal _constructionInstantGoldCost;
    std::int32_t _constructionDurationSeconds;
    std::int32_t _demolishDurationSeconds;
    std::int32_t _constructionCranes;
    std::int32_t _goldCostAtMax;
    bool _checkForRoad;
    bool _movable;
    bool _destructible;
    std::string _stringReference;
    std::vector<Currency> _upgradeCashCosts;
    std::vector<Currency> _upgradeGoldCosts;
    std::vector<Currency> _upgradeCashRewards;
    std::vector<Currency> _upgradeGoldRewards;
    std::vector<std::int32_t> _upgradeDurationsSeconds;
    std::int32_t _upgradeCranes;
    GridIndex _gridPosition;
    bool _activatable;
    std::vector<std::int32_t> _happinessPerLevel;
    std::vector<std::int32_t> _unlockLevels;
    Decimal _silverKeysConstructionCost;
    Decimal _goldKeysConstructionCost;
};

}  // namespace kor
