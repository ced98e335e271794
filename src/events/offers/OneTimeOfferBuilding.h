// The one-time building offer: a gold building the player cannot afford yet, sold for less gold.
// Buying lowers the next discount, refusing raises it; a building offered is not offered again until
// its entry expires. The building chosen is kept in memory until bought or refused.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/offers/OneTimeOfferBase.h"
#include "events/offers/OneTimeOfferBuildingProperties.h"
#include "foundation/messaging/Callback.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class BuildingProperties;
class BuildingWarehouseManager;
class GameState;
class GameStats;

class OneTimeOfferBuilding final : public OneTimeOfferBase {
public:
    using Action = Callback<void()>;

    static constexpr std::string_view ShownOffersKey = "ShownOffers";
    static constexpr std::string_view LastShownKey = "LastShown";
    static constexpr std::string_view CurrentDiscountKey = "CurrentDiscount";

    // Everything but the storage is not owned and outlives the offer.
    OneTimeOfferBuilding(StorageDictionary storage, GameState& gameState, BuildingWarehouseManager& warehouse,
                         const OneTimeOfferBuildingProperties& properties,
                         std::vector<const BuildingProperties*> allBuildings, GameStats& gameStats);

    float CurrentDiscountPercentage() const override;
    // Clamped to the configured minimum and maximum.
    void SetCurrentDiscountPercentage(float value) override;
    // The selected building's current price for this player; 0 with none selected.
    Decimal NormalPrice() const override;
    void IgnoreOffer() override;
    bool CanDealBeOffered(std::int32_t level) override;
    void OnOfferShown() override;

    // Pays the discounted price in gold (through the more-gold popup when short); once paid the
    // building goes to the warehouse and `success` runs, else `cancel`.
    void Purchase(Action success, Action cancel);

    const BuildingProperties* GetBuildingProperties() const { return _building; }
    const std::map<std::string, double>& ShownOffers() const { return _shownOffers; }
    double LastShown() const { return _lastShown; }

    StorageDictionary Serialize() const;
    ~OneTimeOfferBuilding() override { *_alive = false; }

private:
    bool SelectNewOfferBuilding();
    void Write() const;

    StorageDictionary _storage;
    GameState* _gameState;                                 // not owned
    BuildingWarehouseManager* _warehouse;                  // not owned
    const OneTimeOfferBuildingProperties* _properties;     // not owned
    std::vector<const BuildingProperties*> _allBuildings;  // not owned
    GameStats* _gameStats;                                 // not owned
    std::map<std::string, double> _shownOffers;
    double _lastShown = 0;
    std::optional<float> _currentDiscount;
    const BuildingProperties* _building = nullptr;          // not owned
    // Shared with the spend callback that a popup may answer after the offer went.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
