/*
 * Decides when a discounted chest may be offered and which kind it is, and finds the two store
 * products whose prices are compared. The constructor loads the saved state and subscribes to the
 * store's purchase event; each purchase reported there restarts a cooldown that CanDealBeOffered
 * checks. Buying and refusing both end in OnOfferShown, which moves on to the next chest and
 * saves. Release ends the subscription and with it the product lookups.
 */
#include "events/offers/OneTimeOfferTreasureChest.h"

#include "analytics/Analytics.h"
#include "events/chests/TreasureChestManager.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {

OneTimeOfferTreasureChest::OneTimeOfferTreasureChest(StorageDictionary storage, TreasureChestManager& chests,
                                                     IOfferStore& store,
                                                     const OneTimeOfferTreasureChestProperties& properties)
    : OneTimeOfferBase(properties), _storage(std::move(storage)), _chests(&chests), _store(&store), _properties(&properties) {
    _discount = _storage.Get<float>(CurrentDiscountPercentageKey, DefaultDiscount);
    // Goes through the setter so that a stored Wooden is turned into Silver on loading too.
    SetOfferedChestType(static_cast<TreasureChestType>(
        _storage.Get<std::int32_t>(CurrentChestTypeKey, static_cast<std::int32_t>(DefaultOfferedChest))));
    _offerLastShown = _storage.Get<double>(OfferLastShownKey, 0.0);
    // Stays empty when no purchase was ever recorded, and the purchase cooldown is then skipped.
    if (_storage.Contains(LastIAPMadeKey)) _lastIAPMade = _storage.Get<double>(LastIAPMadeKey, 0.0);
    _store->PurchaseSucceededEvent() += Callback<void()>::Bind(this, &OneTimeOfferTreasureChest::OnStorePurchase);
}

OneTimeOfferTreasureChest::~OneTimeOfferTreasureChest() { Release(); }

void OneTimeOfferTreasureChest::Release() {
    // The destructor calls this as well, so a second call has to do nothing; the null store marks
    // that it already ran.
    if (_store == nullptr) return;
    _store->PurchaseSucceededEvent() -= Callback<void()>::Bind(this, &OneTimeOfferTreasureChest::OnStorePurchase);
    _store = nullptr;
}

void OneTimeOfferTreasureChest::SetOfferedChestType(TreasureChestType type) {
    _chestType = type == TreasureChestType::Wooden ? TreasureChestType::Silver : type;
}

const TreasureChest* OneTimeOfferTreasureChest::OfferedChest() const {
    return static_cast<const TreasureChestManager*>(_chests)->GetChest(_chestType);
}

const QuenStoreProduct* OneTimeOfferTreasureChest::FindChestProduct(StoreProductCategory category) const {
    if (_store == nullptr) return nullptr;
    const std::string name = _chests->GetIAPGameProductNameFromChestType(_chestType);
    return _store->FindProduct(
        [&name, category](const QuenStoreProduct& product) {
            // A chest's normal and discounted products share one game product name, so only the
            // category tells them apart.
            return product.Category() == category && product.GameProductName() == name;
        },
        false);
}

const QuenStoreProduct* OneTimeOfferTreasureChest::OriginalChestIAP() const {
    return FindChestProduct(StoreProductCategory::Chest);
}

const QuenStoreProduct* OneTimeOfferTreasureChest::DiscountedChestIAP() const {
    return FindChestProduct(StoreProductCategory::ChestOTO);
}

std::string OneTimeOfferTreasureChest::OriginalFormattedStorePrice() const {
    const QuenStoreProduct* product = OriginalChestIAP();
    return product == nullptr ? std::string() : product->Price().ToString();
}

std::string OneTimeOfferTreasureChest::DiscountedFormattedStorePrice() const {
    const QuenStoreProduct* product = DiscountedChestIAP();
    return product == nullptr ? std::string() : product->Price().ToString();
}

bool OneTimeOfferTreasureChest::CanDealBeOffered(std::int32_t level) {
    const double now = Now();
    // The cooldown ends exactly on its last second: with 3600 seconds and an offer answered at
    // 10000, 13599 is still refused and 13600 passes.
    if (!OfferEnabled() || level < _properties->MinimumLevelRequired() ||
        now - _offerLastShown < _properties->CooldownSeconds())
        return false;
    if (_lastIAPMade && now - *_lastIAPMade < _properties->IAPCooldownSeconds()) return false;
    // The popup sets the discounted price against the normal one, so both products have to be
    // found.
    return OriginalChestIAP() != nullptr && DiscountedChestIAP() != nullptr;
}

void OneTimeOfferTreasureChest::OnOfferShown() {
    // Cycles Silver, Gold, Platinum and back to Silver; the default case takes Platinum and any
    // unexpected stored value.
    switch (_chestType) {
        case TreasureChestType::Silver: _chestType = TreasureChestType::Gold; break;
        case TreasureChestType::Gold: _chestType = TreasureChestType::Platinum; break;
        default: _chestType = TreasureChestType::Silver; break;
    }
    _offerLastShown = Now();
    Write();
}

void OneTimeOfferTreasureChest::Purchase() {
    // The product and chest kind are read and logged before OnOfferShown, which switches to the
    // next kind. Buying the Silver chest is logged as Silver and leaves Gold as the next offer.
    const QuenStoreProduct* product = DiscountedChestIAP();
    Analytics::OneTimeOfferTreasureChestPurchased(ToString(_chestType),
                                                  product == nullptr ? std::string() : product->FormattedPrice());
    OnOfferShown();
}

void OneTimeOfferTreasureChest::OnStorePurchase() {
    // Runs for any purchase the store reports, not just this offer's, and saves the time at once.
    _lastIAPMade = Now();
    Write();
}

void OneTimeOfferTreasureChest::Write() const {
    _storage.Set(CurrentDiscountPercentageKey, _discount);
    _storage.Set(CurrentChestTypeKey, static_cast<std::int32_t>(_chestType));
    _storage.Set(OfferLastShownKey, _offerLastShown);
    // With no purchase recorded the key is removed, so the constructor finds it missing and leaves
    // the time empty again.
    _storage.SetOrRemove(LastIAPMadeKey, _lastIAPMade);
}

StorageDictionary OneTimeOfferTreasureChest::Serialize() const {
    Write();
    return _storage;
}

}  // namespace kor
