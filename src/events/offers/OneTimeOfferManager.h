// The one-time offers that may follow a level-up: the chest offer is asked first, then the building
// offer. Built by the game on its "OneTimeOfferManager" dictionary, saved and released with the
// other managers; the level-up popup asks it when it closes.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "events/offers/OneTimeOfferBuilding.h"
#include "events/offers/OneTimeOfferProperties.h"
#include "events/offers/OneTimeOfferTreasureChest.h"

namespace kor {

class OneTimeOfferManager {
public:
    static constexpr std::string_view BuildingOfferKey = "OneTimeOfferBuilding";
    static constexpr std::string_view TreasureChestOfferKey = "OneTimeOfferTreasureChest";

    // Everything but the storage is not owned and outlives the manager.
    OneTimeOfferManager(StorageDictionary storage, GameState& gameState, GameStats& gameStats,
                        BuildingWarehouseManager& warehouse, TreasureChestManager& chests, IOfferStore& store,
                        const OneTimeOfferProperties& properties, std::vector<const BuildingProperties*> allBuildings);

    // The chest offer when it can be made at the level, else the building offer, else none.
    OneTimeOfferBase* GetAvailableOffer(std::int32_t level);
    OneTimeOfferBuilding& BuildingOffer() { return *_building; }
    OneTimeOfferTreasureChest& TreasureChestOffer() { return *_chest; }

    void Serialize() const;
    void Release();

private:
    StorageDictionary _storage;
    std::unique_ptr<OneTimeOfferBuilding> _building;
    std::unique_ptr<OneTimeOfferTreasureChest> _chest;
};

}  // namespace kor
