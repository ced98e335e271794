/*
 * Fills the offer popup's widgets for a treasure chest and starts the payment when the buy button
 * is clicked. SetParts comes first, since Initialize writes the texts, sprites and key display
 * into the parts it stored. Initialize also keeps the offer and the callbacks, which OnBuyClicked
 * later hands to the purchase flow. AnimateInRoutine then plays the strike and the badge over that
 * content, and StopAnimation puts both back to their starting look.
 */
#include "events/offers/OneTimeOfferTreasureChestPopupContent.h"

#include <utility>

#include "currency/Currencies.h"
#include "engine/core/GameObject.h"
#include "events/chests/TreasureChest.h"
#include "events/offers/OneTimeOfferTreasureChest.h"
#include "foundation/values/Decimal.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/UISpriteAssetCollection.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {

void OneTimeOfferTreasureChestPopupContent::SetParts(const Parts& parts) {
    _picture = parts.Picture;
    _name = parts.Name;
    _normalPrice = parts.NormalPrice;
    _strike = parts.Strike;
    _price = parts.Price;
    _keyIcon = parts.KeyIcon;
    _keyAmount = parts.KeyAmount;
}

std::string OneTimeOfferTreasureChestPopupContent::PriceText(const std::string& price, std::string_view languageCode) {
    // Whole, as the shop shows store prices; a price that is no number (a missing product's) shows 0.
    Decimal value;
    // A price that fails to parse is set back to a default Decimal, so whatever the failed attempt
    // left in the value is not shown.
    if (!Decimal::TryParse(price, value)) value = Decimal();
    const std::string number = Localization::Integer(value)->Translate();
    const std::string word = Localization::Key(std::string(CurrencyKey))->Translate();
    // With the price "12" this gives the number, a space and the word; for WordFirstLanguage it
    // gives the word directly followed by the number.
    return languageCode == WordFirstLanguage ? word + number : number + " " + word;
}

void OneTimeOfferTreasureChestPopupContent::Initialize(OneTimeOfferTreasureChest& offer, PurchaseStarter startPurchase,
                                                       Action purchaseStarted, Action purchaseSucceeded,
                                                       Action purchaseCancelled, const std::string& normalPrice,
                                                       const std::string& discountedPrice, float discount,
                                                       std::string_view languageCode) {
    // Resetting first lets the same content be initialised again: the badge from an earlier
    // showing is hidden and the strike is undone before new values appear.
    StopAnimation();
    // Kept as a plain pointer, so the offer has to outlive this content and any payment started
    // from it.
    _offer = &offer;
    _startPurchase = std::move(startPurchase);
    _purchaseStarted = std::move(purchaseStarted);
    _purchaseSucceeded = std::move(purchaseSucceeded);
    _purchaseCancelled = std::move(purchaseCancelled);
    SetBadgeText(discount);
    if (engine::Image* picture = _picture.Get()) {
        // Without a sprite type or a loaded asset collection the picture is set to no sprite, so a
        // chest shown earlier does not stay visible.
        const std::optional<UISpriteType> sprite = UISpriteAssetCollection::ChestSpriteType(offer.OfferedChestType());
        picture->SetSprite(sprite && UISpriteAssetCollection::IsAvailable()
                               ? UISpriteAssetCollection::Instance()->GetSprite(*sprite)
                               : nullptr);
    }
    if (engine::Text* normal = _normalPrice.Get()) normal->SetText(normalPrice);
    if (engine::Text* price = _price.Get()) price->SetText(PriceText(discountedPrice, languageCode));
    // May be null; the name then keeps its text, and the key icon and amount are hidden below.
    const TreasureChest* chest = offer.OfferedChest();
    if (LocalizedText* name = _name.Get(); name != nullptr && chest != nullptr) name->SetLocalizedString(chest->Name());
    // The keys the chest would cost: the first currency of its price that is not zero.
    Currency keys = Currency::Invalid;
    if (chest != nullptr) {
        const Currencies& cost = chest->Properties().Cost();
        // For a cost of 0 of the first currency, 5 of the second and 2 of the third, the loop
        // stops at the second and 5 is shown.
        for (int i = 0; i < cost.KeyCount(); ++i)
            if (!cost.GetCurrency(i).Value().IsZero()) {
                keys = cost.GetCurrency(i);
                break;
            }
    }
    // Currency::Invalid is still in place when there is no chest or its whole cost is zero, and
    // that hides both key widgets.
    const bool hasKeys = keys.ToCurrencyType() != CurrencyType::Unknown;
    if (engine::Image* icon = _keyIcon.Get()) {
        icon->GetGameObject().SetActive(hasKeys);
        if (hasKeys && CurrencySpriteAssetCollection::IsAvailable())
            icon->SetSprite(CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(keys, CurrencySpriteSize::Smallest));
    }
    if (engine::Text* amount = _keyAmount.Get()) {
        amount->GetGameObject().SetActive(hasKeys);
        // The fraction is cut off, not rounded: 2.7 keys show as 2. The text is emptied when there
        // are no keys.
        amount->SetText(hasKeys ? Localization::Integer(Decimal::Truncate(keys.Value()))->Translate() : std::string());
    }
}

// Does nothing before Initialize, without a discounted product or without a purchase starter.
// These checks come before the started callback, so the listener is not told of a purchase that
// cannot begin.
void OneTimeOfferTreasureChestPopupContent::OnBuyClicked() {
    if (_offer == nullptr) return;
    const QuenStoreProduct* product = _offer->DiscountedChestIAP();
    if (product == nullptr || !_startPurchase) return;
    if (_purchaseStarted) _purchaseStarted();
    // The callbacks below capture this pointer and copies of the actions instead of the content
    // itself, so the popup may be closed or initialised for another offer while the payment is
    // still running.
    OneTimeOfferTreasureChest* offer = _offer;
    _startPurchase(
        *product,
        [offer, succeeded = _purchaseSucceeded] {
            // The offer records its purchase before the success callback runs, so that callback
            // already sees the offer's new state.
            offer->Purchase();
            if (succeeded) succeeded();
        },
        [cancelled = _purchaseCancelled] {
            if (cancelled) cancelled();
        });
}

// The steps run strictly in turn: the strike finishes, a pause of 0.15 seconds follows, and the
// badge is made visible just before it pops.
engine::Routine OneTimeOfferTreasureChestPopupContent::AnimateInRoutine() {
    co_yield Strike(_strike);
    co_yield engine::WaitForSeconds(PauseSeconds);
    ShowBadge(true);
    co_yield PopBadge();
}

void OneTimeOfferTreasureChestPopupContent::StopAnimation() {
    ShowBadge(false);
    ResetStrike(_strike.Get());
}

// Reads back what the label holds, and is empty when no label was set.
std::string OneTimeOfferTreasureChestPopupContent::NormalPriceText() const {
    const engine::Text* text = _normalPrice.Get();
    return text != nullptr ? text->GetText() : std::string();
}

std::string OneTimeOfferTreasureChestPopupContent::ShownPrice() const {
    const engine::Text* text = _price.Get();
    return text != nullptr ? text->GetText() : std::string();
}

}  // namespace kor
