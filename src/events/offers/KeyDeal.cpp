/*
 * Decides whether a building can be sold for keys, prices it and turns the deal into a stored
 * entry and back. TryCreate and UpdateType both go through DetermineKeyDealType, so new, loaded
 * and already shown deals follow one set of rules. The price is worked out on each call from the
 * type, the building's key cost, the drawn factor and the multipliers, so the factor is the only
 * part of it that has to be saved. The type is not saved either: a loaded deal derives it from the
 * current game state.
 */
#include "events/offers/KeyDeal.h"

#include <algorithm>

#include "buildings/BuildingWarehouseManager.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/properties/LandmarkBuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/platform/Random.h"
#include "events/offers/KeyDealsManager.h"
#include "foundation/application/Log.h"

namespace kor {

namespace {

const BuildingProperties* FindBuilding(const std::vector<const BuildingProperties*>& allBuildings,
                                       std::string_view name) {
    for (const BuildingProperties* building : allBuildings)
        if (building != nullptr && building->BaseKey() == name) return building;
    // An empty name is what the entry of an invalid deal loads as, so it gives no building without
    // an error. A name that matches nothing is logged, and the deal then lives on without a
    // building.
    if (!name.empty()) Log::Error("No building configuration for the key deal '" + std::string(name) + "'");
    return nullptr;
}

}  // namespace

// The factor is drawn here once and stays with the deal through refreshes and reloads. The type is
// taken as given; TryCreate is the way in that checks it first.
KeyDeal::KeyDeal(const BuildingProperties& buildingProperties, KeyDealType type, const Collaborators& collaborators)
    : _buildingProperties(&buildingProperties),
      _type(type),
      _priceMultiplier(Decimal::FromFloat(Draws().Range(0.75f, 1.25f))),
      _collaborators(collaborators) {}

KeyDeal::KeyDeal(const StorageDictionary& stored, const std::vector<const BuildingProperties*>& allBuildings,
                 const Collaborators& collaborators)
    : _buildingProperties(FindBuilding(allBuildings, stored.Get<std::string>(BuildingNameKey, std::string()))),
      _purchased(stored.Get<bool>(PurchasedKey, false)),
      _priceMultiplier(stored.Get<Decimal>(PriceMultiplierKey, Decimal::Zero)),
      _collaborators(collaborators) {
    // This reads the manager, the statistics and the game state, so the collaborators must be
    // complete before a stored deal is built. Without a building the type becomes Invalid.
    UpdateType();
}

std::unique_ptr<KeyDeal> KeyDeal::TryCreate(const BuildingProperties& buildingProperties,
                                            const Collaborators& collaborators) {
    const KeyDealType type = DetermineKeyDealType(*collaborators.manager, *collaborators.gameStats,
                                                  *collaborators.gameState, &buildingProperties);
    // Refused buildings leave before the constructor runs, so they use up no price draw.
    if (type == KeyDealType::Invalid) return nullptr;
    return std::make_unique<KeyDeal>(buildingProperties, type, collaborators);
}

KeyDeal::KeyDealType KeyDeal::DetermineKeyDealType(const KeyDealsManager& manager, const GameStats& gameStats,
                                                   const GameState& gameState,
                                                   const BuildingProperties* buildingProperties) {
    // Loaded deals whose building was not found arrive here with null. Making them Invalid lets
    // the code below, and callers that have checked the type, read the building without a test of
    // their own.
    if (buildingProperties == nullptr || dynamic_cast<const LandmarkBuildingProperties*>(buildingProperties) != nullptr)
        return KeyDealType::Invalid;
    // A beach, sand, rock, mud or snow building waits until the player owns land of its kind.
    const SurfaceType surface = buildingProperties->SurfaceType();
    if (surface != SurfaceType::AnyTypeOfLand && surface != SurfaceType::Grass && surface != SurfaceType::Water &&
        gameStats.GetSurfaceTypeElementsUnlocked(surface) < 1)
        return KeyDealType::Invalid;

    KeyDealType unlocked;
    KeyDealType locked;
    std::int32_t lookAhead;
    if (buildingProperties->IsGoldBuilding()) {
        if (buildingProperties->GoldKeysConstructionCost() <= Decimal::Zero) return KeyDealType::Invalid;
        unlocked = KeyDealType::GoldUnlocked;
        locked = KeyDealType::GoldLocked;
        lookAhead = manager.MaxLevelsHigherGoldBuilding();
    } else {
        // A cash building needs both key costs: it sells for gold keys while locked or once its
        // price is no longer in cash, and for silver keys otherwise. A gold building is priced in
        // gold keys only, so the branch above checks just that one.
        if (buildingProperties->SilverKeysConstructionCost() <= Decimal::Zero ||
            buildingProperties->GoldKeysConstructionCost() <= Decimal::Zero)
            return KeyDealType::Invalid;
        unlocked = KeyDealType::CashUnlocked;
        locked = KeyDealType::CashLocked;
        lookAhead = manager.MaxLevelsHigherCashBuilding();
    }
    const std::int32_t level = gameState.Level();
    if (buildingProperties->IsUnlocked(level)) return unlocked;
    // The look-ahead limit is inclusive. At level 10 with a look-ahead of 3, a building whose next
    // unlock level is 13 is offered as locked, while one at 14 gives Invalid.
    return buildingProperties->GetNextUnlockLevel(level) <= level + lookAhead ? locked : KeyDealType::Invalid;
}

bool KeyDeal::UpdateType() {
    const KeyDealType type = DetermineKeyDealType(*_collaborators.manager, *_collaborators.gameStats,
                                                  *_collaborators.gameState, _buildingProperties);
    const bool changed = type != _type;
    _type = type;
    return changed;
}

Currency KeyDeal::Price() const {
    switch (_type) {
        case KeyDealType::GoldUnlocked:
        case KeyDealType::GoldLocked:
        case KeyDealType::CashLocked: return GoldKeyPrice();
        case KeyDealType::CashUnlocked:
            return BuildingConstructionCost().IsMatchingName("Cash") ? SilverKeyPrice() : GoldKeyPrice();
        case KeyDealType::Invalid: break;
    }
    Log::Error("The KeyDeal is invalid, which means it doesn't have a price.");
    return Currency::Invalid;
}

Decimal KeyDeal::KeyPrice(const Decimal& worth, MultiplierType multiplier) const {
    const Decimal exact = worth * _priceMultiplier * _collaborators.multipliers->GetMultiplier(multiplier);
    return std::max(Decimal::Round(exact, MidpointRounding::ToEven), Decimal(MinimumKeyPrice));
}

Currency KeyDeal::GoldKeyPrice() const {
    if (_buildingProperties == nullptr) return Currency::Invalid;
    return Currency("GoldKey", KeyPrice(_buildingProperties->GoldKeysConstructionCost(), MultiplierType::KeyDealGoldKeyCost));
}

Currency KeyDeal::SilverKeyPrice() const {
    if (_buildingProperties == nullptr) return Currency::Invalid;
    return Currency("SilverKey",
                    KeyPrice(_buildingProperties->SilverKeysConstructionCost(), MultiplierType::KeyDealSilverKeyCost));
}

Currency KeyDeal::BuildingConstructionCost() const {
    if (_buildingProperties == nullptr) return Currency::Invalid;
    return _buildingProperties->GetConstructionCost(*_collaborators.gameState, *_collaborators.gameStats,
                                                    *_collaborators.warehouse);
}

void KeyDeal::SetPurchased() {
    // The flag is set before the event is raised, so handlers that redraw the deal already see it
    // as bought.
    _purchased = true;
    if (dynamic_cast<const LandmarkBuildingProperties*>(_buildingProperties) == nullptr)
        _collaborators.gameStats->AddKeyDealWithoutLandmarkPurchased();
    KeyDealPurchasedEvent.Invoke(*this);
}

StorageDictionary KeyDeal::Serialize() const {
    StorageDictionary stored;
    // An invalid deal gives an empty dictionary, which loads back as a deal without a building.
    if (_type == KeyDealType::Invalid || _buildingProperties == nullptr) return stored;
    stored.Set(BuildingNameKey, _buildingProperties->BaseKey());
    stored.Set(PriceMultiplierKey, _priceMultiplier);
    stored.Set(PurchasedKey, _purchased);
    return stored;
}

// One stream serves both the manager's shuffle and the price factors, so an extra draw in either
// place shifts the results of both from then on.
engine::Random::Stream& KeyDeal::Draws() {
    static engine::Random::Stream draws(0x4B44u);
    return draws;
}

}  // namespace kor
