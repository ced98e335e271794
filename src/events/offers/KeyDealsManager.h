// The key deals: a rotating window of a few buildings sold for keys. The whole set is replaced when
// its time runs out or when the player pays 1 gold for a new one; a bought building goes to the
// warehouse and its deal stays in the set, marked bought, until the set is replaced. Built by the
// game on its "KeyDealsManager" dictionary, saved and released with the other managers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "events/offers/KeyDeal.h"
#include "events/offers/KeyDealsProperties.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/TimeSpan.h"

namespace kor {

class KeyDealsManager {
public:
    static constexpr std::string_view NextUpdateTimeKey = "NextUpdateTime";
    static constexpr std::string_view KeyDealsListKey = "KeyDealsList";
    static constexpr std::int32_t RefreshGoldPrice = 1;

    // Everything but the storage is not owned and outlives the manager. `allBuildings`: every
    // building's configuration in configuration order. Loads the stored set, or makes a new one when
    // it ran out or is short.
    KeyDealsManager(StorageDictionary storage, GameState& gameState, GameStats& gameStats,
                    const Multipliers& multipliers, BuildingWarehouseManager& warehouse,
                    RoutineRunner& routineRunner, const KeyDealsProperties& properties,
                    std::vector<const BuildingProperties*> allBuildings);
    ~KeyDealsManager();
    KeyDealsManager(const KeyDealsManager&) = delete;
    KeyDealsManager& operator=(const KeyDealsManager&) = delete;

    // The deals of the current set, in set order (not owned; valid until the set is replaced).
    std::vector<KeyDeal*> KeyDeals() const;
    std::int32_t Amount() const { return _properties->Amount(); }
    std::int32_t MaxLevelsHigherCashBuilding() const { return _properties->MaxLevelsHigherCashBuilding(); }
    std::int32_t MaxLevelsHigherGoldBuilding() const { return _properties->MaxLevelsHigherGoldBuilding(); }
    DateTime NextUpdateTime() const { return _nextUpdateTime; }
    // Negative once the end has passed.
    TimeSpan DealTimeRemaining() const;

    // Pays the deal's key price; on success the building goes to the warehouse and the deal is marked
    // bought. A deal already bought, or one not in the current set, is refused. True when bought.
    bool BuyKeyDeal(KeyDeal& deal);
    // Pays 1 gold (through the more-gold popup when short) and replaces the set once it is paid.
    void BuyKeyDealsRefresh();
    // A new set that lives RefreshTimeSeconds from now.
    void RefreshKeyDeals();

    void Serialize() const;
    // Stops the wait and the level-up subscription (the game is ending).
    void Release();

    Event<void(const std::vector<KeyDeal*>& deals)> OnKeyDealsChangedEvent;
    Event<void(KeyDeal& deal)> KeyDealBoughtEvent;

private:
    KeyDeal::Collaborators Collaborators() const;
    void PickDealBuildings();
    void ClearDeals();
    void Subscribe(KeyDeal& deal);
    void StartWait();
    engine::Routine WaitForEndOfDeal();
    void OnKeyDealPurchased(KeyDeal& deal);
    void OnVisuallyLevelledUp(std::int32_t level);
    void RaiseChanged();

    StorageDictionary _storage;
    GameState* _gameState;                       // not owned
    GameStats* _gameStats;                       // not owned
    const Multipliers* _multipliers;             // not owned
    BuildingWarehouseManager* _warehouse;        // not owned
    RoutineRunner* _routineRunner;               // not owned
    const KeyDealsProperties* _properties;       // not owned
    std::vector<const BuildingProperties*> _allBuildings;
    DateTime _nextUpdateTime;
    std::vector<std::unique_ptr<KeyDeal>> _deals;
    std::optional<RoutineRunner::RoutineId> _waitRoutine;
    bool _released = false;
    // Shared with the spend callbacks that a popup may answer after the manager went.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
