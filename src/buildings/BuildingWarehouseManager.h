// The buildings that are not on the map: new ones received from rewards, chests, deals and offers,
// waiting to be placed for the first time, and stored ones the player took off the map (with their
// level). What the building prices and build limits read: how many copies of a kind wait there.
//
// Storage (its own sub-dictionary "BuildingWarehouseManager"): "StoredBuildings" and "NewBuildings",
// lists of StoredBuilding records; "UnlockedSlots", the slots bought so far (1 at first).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "buildings/StoredBuilding.h"
#include "economy/properties/IBuildingWarehouseCounts.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class GameState;
class PopupManager;
class Properties;

class BuildingWarehouseManager final : public IBuildingWarehouseCounts {
public:
    static constexpr std::string_view StoredBuildingsKey = "StoredBuildings";
    static constexpr std::string_view NewBuildingsKey = "NewBuildings";
    static constexpr std::string_view UnlockedSlotsKey = "UnlockedSlots";
    static constexpr std::int32_t InitiallyUnlockedCount = 1;

    // The collaborators are not owned and must outlive the manager. Loads the slot count and both lists.
    BuildingWarehouseManager(StorageDictionary storage, GameState& gameState, const Properties& properties,
                             PopupManager& popupManager);

    void Serialize() const;

    std::int32_t NewBuildingCount() const { return static_cast<std::int32_t>(_newBuildings.size()); }
    std::int32_t StoredBuildingCount() const { return static_cast<std::int32_t>(_storedBuildings.size()); }
    std::int32_t AllBuildingsCount() const { return NewBuildingCount() + StoredBuildingCount(); }
    std::int32_t UnlockedSlots() const { return _unlockedSlots; }

    // Stored and new buildings whose name equals `name`.
    std::int32_t GetBuildingCount(std::string_view name) const override;
    // The same, only those paid with cash.
    std::int32_t GetCashBuildingCount(std::string_view name) const override;

private:
    StorageDictionary _storage;
    GameState* _gameState;          // not owned
    const Properties* _properties;  // not owned
    PopupManager* _popupManager;    // not owned
    std::vector<StoredBuilding> _storedBuildings;
    std::vector<StoredBuilding> _newBuildings;
    std::int32_t _unlockedSlots;
};

}  // namespace kor
