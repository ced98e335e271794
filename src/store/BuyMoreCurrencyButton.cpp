/*
 * Shows a currency offer on a button and runs the offer's callback on a click. SetData stores the
 * offer and fills the first label and icon with cash, or with gold if there is no cash; the second
 * pair appears only when the offer holds both. The click handler works from the same stored offer.
 */
#include "store/BuyMoreCurrencyButton.h"

#include <utility>

#include "currency/CurrencyType.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"

namespace kor {

namespace {

void ShowIcon(engine::Image* icon, CurrencyType type) {
    if (icon == nullptr) return;
    const engine::Sprite* sprite = CurrencySpriteAssetCollection::IsAvailable()
                                       ? CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(
                                             type, CurrencySpriteSize::Smallest)
                                       : nullptr;
    // Without a sprite collection the icon's sprite is cleared and its size is left alone.
    icon->SetSprite(sprite);
    // At the sprite's own size, whatever the layout gave the icon.
    if (sprite != nullptr)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&icon->GetTransform())) rect->SetSizeDelta(sprite->Size());
}

}  // namespace

void BuyMoreCurrencyButton::SetData(BuyMoreCurrencyPtr data) {
    // Offers are compared by pointer, so an object changed in place is not redrawn. A null offer
    // is stored as well, after which clicks do nothing.
    if (data == _data) return;
    _data = std::move(data);
    if (!_data) return;
    const Currencies& offer = _data->Currency;
    const bool hasCash = offer.ContainsPositive("Cash");
    const bool hasGold = offer.ContainsPositive("Gold");
    const bool both = hasCash && hasGold;
    // With 500 cash and 20 gold the first label reads 500, then the price if there is one, then
    // the plus sign, and the second reads 20. With 20 gold alone the first label reads 20 and the
    // second pair is hidden.
    const Decimal first = hasCash ? offer.GetValue("Cash") : offer.GetValue("Gold");
    std::vector<ILocalizedStringPtr> firstParts{Localization::Integer(first)};
    if (_data->Price) firstParts.push_back(_data->Price);
    if (both) firstParts.push_back(Localization::Literal(" +"));
    if (LocalizedText* label = _amountText1.Get()) label->SetLocalizedString(Localization::Concat(std::move(firstParts)));
    ShowIcon(_icon1.Get(), hasCash ? CurrencyType::Cash : CurrencyType::Gold);
    if (LocalizedText* second = _amountText2.Get()) {
        if (hasGold) second->SetLocalizedString(Localization::Integer(offer.GetValue("Gold")));
        second->GetGameObject().SetActive(both);
    }
    if (engine::Image* icon2 = _icon2.Get()) {
        if (both) ShowIcon(icon2, CurrencyType::Gold);
        icon2->GetGameObject().SetActive(both);
    }
}

void BuyMoreCurrencyButton::OnButtonClicked() {
    // Held: the action may replace this button's offer (or destroy the button).
    const BuyMoreCurrencyPtr offer = _data;
    if (offer && offer->Callback) offer->Callback(*offer);
}

}  // namespace kor
