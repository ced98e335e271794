// The one-time chest offer: a silver, gold or platinum chest sold in the store at a discount (its
// "ChestOTO" product beside the chest's normal one). Each answer, bought or refused, moves the offer
// on to the next chest kind; it is withheld for a while after any purchase in the store.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "events/offers/IOfferStore.h"
#include "events/offers/OneTimeOfferBase.h"
#include "events/offers/OneTimeOfferTreasureChestProperties.h"
#include "foundation/config/TreasureChestType.h"
#include "foundation/storage/StorageDictionary.h"
#include "purchases/StoreProductCategory.h"

namespace kor {

class TreasureChest;
class TreasureChestManager;

class OneTimeOfferTreasureChest final : public OneTimeOfferBase {
public:
    static constexpr std::string_view CurrentDiscountPercentageKey = "CurrentDiscountPercentageKey";
    static constexpr std::string_view CurrentChestTypeKey = "CurrentChestType";
    static constexpr std::string_view OfferLastShownKey = "OfferLastShown";
    static constexpr std::string_view LastIAPMadeKey = "LastIAPMade";
    static constexpr float DefaultDiscount = 0.5f;
    static constexpr TreasureChestType DefaultOfferedChest = TreasureChestType::Silver;

    // Everything but the storage is not owned and outlives the offer; follows the store's purchases.
    OneTimeOfferTreasureChest(StorageDictionary storage, TreasureChestManager& chests, IOfferStore& store,
                              const OneTimeOfferTreasureChestProperties& properties);
    ~OneTimeOfferTreasureChest() override;

    float CurrentDiscountPercentage() const override { return _discount; }
    void SetCurrentDiscountPercentage(float value) override { _discount = value; }
    // Nothing reads a chest offer's prices in gold: the popup shows the two products' store prices.
    Decimal NormalPrice() const override { return Decimal::Zero; }
    void IgnoreOffer() override { OnOfferShown(); }
    bool CanDealBeOffered(std::int32_t level) override;
    void OnOfferShown() override;

    TreasureChestType OfferedChestType() const { return _chestType; }
    // Wooden is never offered: it is stored as Silver.
    void SetOfferedChestType(TreasureChestType type);
    const TreasureChest* OfferedChest() const;
    // The chest's normal product (category Chest) and its discounted one (ChestOTO); either may be missing.
    const QuenStoreProduct* OriginalChestIAP() const;
    const QuenStoreProduct* DiscountedChestIAP() const;
    // The product's price as plain text; empty when it is missing.
    std::string OriginalFormattedStorePrice() const;
    std::string DiscountedFormattedStorePrice() const;
    std::optional<double> LastIAPMade() const { return _lastIAPMade; }
    double OfferLastShown() const { return _offerLastShown; }

    // The discounted product was bought and granted.
    void Purchase();
    // Stops following the store's purchases.
    void Release();

    StorageDictionary Serialize() const;

private:
    const QuenStoreProduct* FindChestProduct(StoreProductCategory category) const;
    void OnStorePurchase();
    void Write() const;

    StorageDictionary _storage;
    TreasureChestManager* _chests;                             // not owned
    IOfferStore* _store;                                       // not owned; null once released
    const OneTimeOfferTreasureChestProperties* _properties;    // not owned
    float _discount = DefaultDiscount;
    TreasureChestType _chestType = DefaultOfferedChest;
    double _offerLastShown = 0;
    std::optional<double> _lastIAPMade;
};

}  // namespace kor
