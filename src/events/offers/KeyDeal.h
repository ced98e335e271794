// One building of the key-deals window, sold for silver or gold keys instead of cash or gold. Its
// kind (locked or unlocked, cash or gold building) follows the player's level; its key price is the
// building's key worth scaled by a factor drawn once and by the server's key-deal multipliers.
#pragma once

#include "engine/platform/Random.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include "currency/Currency.h"
#include "foundation/config/Multipliers.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/Decimal.h"

namespace kor {

class BuildingProperties;
class BuildingWarehouseManager;
class GameState;
class GameStats;
class KeyDealsManager;

class KeyDeal {
public:
    enum class KeyDealType : std::int32_t { Invalid = 0, CashLocked = 1, CashUnlocked = 2, GoldLocked = 3, GoldUnlocked = 4 };

    static constexpr std::string_view BuildingNameKey = "BuildingName";
    static constexpr std::string_view PriceMultiplierKey = "PriceMultiplier";
    // The draws of the deal sets and their prices: a generator of their own, so that a new set does
    // not move the draws every other feature of a reproducible run makes after it.
    static engine::Random::Stream& Draws();
    static constexpr std::string_view PurchasedKey = "Purchased";
    // A key price never drops below this: rounding, the server's multipliers or a stored deal without
    // its factor would otherwise give a building away for nothing.
    static constexpr std::int32_t MinimumKeyPrice = 1;

    // What a deal reads of the game (not owned; all outlive the deal).
    struct Collaborators {
        const KeyDealsManager* manager = nullptr;
        GameStats* gameStats = nullptr;
        const GameState* gameState = nullptr;
        const Multipliers* multipliers = nullptr;
        const BuildingWarehouseManager* warehouse = nullptr;
    };

    // A new deal: draws its price factor from the engine's generator.
    KeyDeal(const BuildingProperties& buildingProperties, KeyDealType type, const Collaborators& collaborators);
    // A stored deal: its building looked up by name among `allBuildings` (none when it is gone).
    KeyDeal(const StorageDictionary& stored, const std::vector<const BuildingProperties*>& allBuildings,
            const Collaborators& collaborators);

    // A deal for the building, or null when the building cannot be offered now.
    static std::unique_ptr<KeyDeal> TryCreate(const BuildingProperties& buildingProperties,
                                              const Collaborators& collaborators);
    static KeyDealType DetermineKeyDealType(const KeyDealsManager& manager, const GameStats& gameStats,
                                            const GameState& gameState, const BuildingProperties* buildingProperties);

    const BuildingProperties* GetBuildingProperties() const { return _buildingProperties; }
    KeyDealType Type() const { return _type; }
    bool Purchased() const { return _purchased; }
    const Decimal& PriceMultiplier() const { return _priceMultiplier; }

    // Recomputes the kind; true when it changed.
    bool UpdateType();

    // The price the player pays: gold keys for gold and locked buildings and for a cash building whose
    // current price has turned into gold, silver keys otherwise; the invalid currency for an invalid deal.
    Currency Price() const;
    Currency GoldKeyPrice() const;
    Currency SilverKeyPrice() const;
    // The building's current price for this player.
    Currency BuildingConstructionCost() const;

    // Marks the deal bought, counts it and raises KeyDealPurchasedEvent.
    void SetPurchased();

    StorageDictionary Serialize() const;

    Event<void(KeyDeal& deal)> KeyDealPurchasedEvent;

private:
    Decimal KeyPrice(const Decimal& worth, MultiplierType multiplier) const;

    const BuildingProperties* _buildingProperties = nullptr;  // not owned; the configuration's
    KeyDealType _type = KeyDealType::Invalid;
    bool _purchased = false;
    Decimal _priceMultiplier;
    Collaborators _collaborators;
};

}  // namespace kor
