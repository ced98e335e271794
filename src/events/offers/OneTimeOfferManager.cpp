/*
 * Owns the two one-time offers and answers which of them can be made at a level, asking the chest
 * before the building. Each offer lives in its own nested dictionary of the manager's storage,
 * read at construction and written back under the same key by Serialize.
 */
#include "events/offers/OneTimeOfferManager.h"

namespace kor {

// Both offers are built out of _storage, so it has to stay declared before them in the class.
OneTimeOfferManager::OneTimeOfferManager(StorageDictionary storage, GameState& gameState, GameStats& gameStats,
                                         BuildingWarehouseManager& warehouse, TreasureChestManager& chests,
                                         IOfferStore& store, const OneTimeOfferProperties& properties,
                                         std::vector<const BuildingProperties*> allBuildings)
    : _storage(std::move(storage)),
      _building(std::make_unique<OneTimeOfferBuilding>(_storage.GetStorageDict(BuildingOfferKey), gameState, warehouse,
                                                       properties.OneTimeOfferBuildingProperties(),
                                                       std::move(allBuildings), gameStats)),
      _chest(std::make_unique<OneTimeOfferTreasureChest>(_storage.GetStorageDict(TreasureChestOfferKey), chests, store,
                                                         properties.OneTimeOfferTreasureChestProperties())) {}

OneTimeOfferBase* OneTimeOfferManager::GetAvailableOffer(std::int32_t level) {
    if (_chest->CanDealBeOffered(level)) return _chest.get();
    if (_building->CanDealBeOffered(level)) return _building.get();
    return nullptr;
}

void OneTimeOfferManager::Serialize() const {
    _storage.Set(TreasureChestOfferKey, _chest->Serialize());
    _storage.Set(BuildingOfferKey, _building->Serialize());
}

// Stops the chest offer following store purchases; from then on it finds no products, so only the
// building can be offered.
void OneTimeOfferManager::Release() { _chest->Release(); }

}  // namespace kor
