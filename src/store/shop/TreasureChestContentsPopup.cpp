/*
 * Fills the popup anew from each request and routes its two buy buttons. Open keeps the request's
 * chest, product and purchase handler in fields, and the click methods read those fields later, so
 * a click before the first Open does nothing. Initialize has to come before the popup is used, as
 * it supplies the manager for the keys button and the clocks for both elements. Closed switches
 * both elements off again but keeps the request's pointers, so Chest() still answers afterwards.
 */
#include "store/shop/TreasureChestContentsPopup.h"

#include "events/chests/TreasureChest.h"
#include "events/chests/TreasureChestManager.h"
#include "foundation/application/Log.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/widgets/InteractableButton.h"
#include "purchases/QuenStoreProduct.h"
#include "store/PurchaseHandler.h"
#include "store/shop/StorePriceText.h"
#include "store/shop/TreasureChestContentsPlatinumElement.h"
#include "store/shop/TreasureChestContentsPopupRequest.h"
#include "store/shop/TreasureChestContentsRegularElement.h"

namespace kor {

void TreasureChestContentsPopup::Initialize(TreasureChestManager& treasureChestManager, const Timing& timing) {
    _manager = &treasureChestManager;
    // Both elements get the clocks here, because the chest's kind is known only when a request
    // arrives.
    if (_parts.Regular != nullptr) _parts.Regular->Initialize(timing);
    if (_parts.Platinum != nullptr) _parts.Platinum->Initialize(timing);
}

void TreasureChestContentsPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    const auto typed = GetRequest<TreasureChestContentsPopupRequest>();
    // Without a request of the expected type, the fields and widgets stay as they were.
    if (typed == nullptr) return;
    _purchaseHandler = typed->Handler();
    _storeProduct = &typed->StoreProduct();
    _chest = &typed->Chest();
    const TreasureChestType type = _chest->ChestType();
    // The two elements fill the same area of the panel, so showing one goes with hiding the other.
    if (type == TreasureChestType::Silver || type == TreasureChestType::Gold) {
        if (_parts.Regular != nullptr) _parts.Regular->Enable(*_chest);
        if (_parts.Platinum != nullptr) _parts.Platinum->Disable();
    } else if (type == TreasureChestType::Platinum) {
        if (_parts.Platinum != nullptr) _parts.Platinum->Enable();
        if (_parts.Regular != nullptr) _parts.Regular->Disable();
    } else {
        // An unknown kind hides both elements, but the name, prices and buttons below are still
        // filled in.
        Log::Error("Treasure chest type '" + ToString(type) + "' is not supported!");
        if (_parts.Regular != nullptr) _parts.Regular->Disable();
        if (_parts.Platinum != nullptr) _parts.Platinum->Disable();
    }
    if (_parts.ChestImage != nullptr && UISpriteAssetCollection::IsAvailable())
        _parts.ChestImage->SetSprite(UISpriteAssetCollection::Instance()->GetChestSprite(type));
    if (_parts.Title != nullptr) _parts.Title->SetText(_chest->Name()->Translate());
    const Currencies& cost = _chest->Properties().Cost();
    // Only the first entry of the cost is shown. The check keeps an empty cost from being
    // dereferenced.
    if (cost.begin() != cost.end()) {
        const Currency keys(cost.begin()->Name, cost.begin()->Value);
        if (_parts.KeyPrice != nullptr) _parts.KeyPrice->SetText(Localization::Integer(keys.Value())->Translate());
        if (_parts.KeyIcon != nullptr && CurrencySpriteAssetCollection::IsAvailable())
            _parts.KeyIcon->SetSprite(CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(keys, CurrencySpriteSize::Smallest));
    }
    // Fixed while the popup is open.
    if (_parts.KeysButton != nullptr) _parts.KeysButton->SetInteractable(_chest->CanAfford());
    // Before "::" the name StorePriceText skips the method of the same name, since that lookup
    // ignores functions. An unset _languageCode must not be called: an empty std::function throws.
    if (_parts.StorePrice != nullptr)
        _parts.StorePrice->SetText(StorePriceText::Of(*_storeProduct, _languageCode ? _languageCode() : std::string())->Translate());
}

bool TreasureChestContentsPopup::KeysButtonInteractable() const {
    return _parts.KeysButton != nullptr && _parts.KeysButton->Interactable();
}

// Reads the text back from the label, so it reports what is displayed, not what the product says
// now.
std::string TreasureChestContentsPopup::StorePriceText() const {
    return _parts.StorePrice != nullptr ? _parts.StorePrice->GetText() : std::string();
}

void TreasureChestContentsPopup::OnKeysButtonClicked() {
    // The chest popup this opens closes the popups that are open, this one among them.
    if (_manager != nullptr && _chest != nullptr) _manager->BuyChestWithKeys(*_chest);
}

void TreasureChestContentsPopup::OnIAPButtonPressed() {
    if (_purchaseHandler != nullptr && _storeProduct != nullptr)
        _purchaseHandler->InitiatePurchase(*_storeProduct, {}, {});
}

// Disables both elements whichever was shown, which also ends the regular element's drifting
// pictures.
void TreasureChestContentsPopup::Closed() {
    if (_parts.Regular != nullptr) _parts.Regular->Disable();
    if (_parts.Platinum != nullptr) _parts.Platinum->Disable();
    Popup::Closed();
}

}  // namespace kor
