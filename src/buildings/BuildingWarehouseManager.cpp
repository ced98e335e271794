#include "buildings/BuildingWarehouseManager.h"

#include <utility>

namespace kor {

namespace {

std::vector<StoredBuilding> LoadList(const StorageDictionary& storage, std::string_view key) {
    return storage.GetModels(key, [](StorageDictionary entry) { return StoredBuilding(entry); });
}

std::int32_t Count(const std::vector<StoredBuilding>& list, std::string_view name, bool cashOnly) {
    std::int32_t count = 0;
    for (const StoredBuilding& building : list)
        if (building.Name() == name && (!cashOnly || building.IsCashBuilding())) ++count;
    return count;
}

}  // namespace

BuildingWarehouseManager::BuildingWarehouseManager(StorageDictionary storage, GameState& gameState,
                                                   const Properties& properties, PopupManager& popupManager)
    : _storage(std::move(storage)),
      _gameState(&gameState),
      _properties(&properties),
      _popupManager(&popupManager),
      _storedBuildings(LoadList(_storage, StoredBuildingsKey)),
      _newBuildings(LoadList(_storage, NewBuildingsKey)),
      _unlockedSlots(_storage.Get<std::int32_t>(UnlockedSlotsKey, InitiallyUnlockedCount)) {}

void BuildingWarehouseManager::Serialize() const {
    _storage.Set(StoredBuildingsKey, _storedBuildings);
    _storage.Set(NewBuildingsKey, _newBuildings);
    _storage.Set(UnlockedSlotsKey, _unlockedSlots);
}

std::int32_t BuildingWarehouseManager::GetBuildingCount(std::string_view name) const {
    return Count(_storedBuildings, name, false) + Count(_newBuildings, name, false);
}

std::int32_t BuildingWarehouseManager::GetCashBuildingCount(std::string_view name) const {
    return Count(_storedBuildings, name, true) + Count(_newBuildings, name, true);
}

}  // namespace kor
