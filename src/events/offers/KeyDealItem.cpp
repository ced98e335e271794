/*
 * Fills one deal's widgets and passes a click on to the popup's handler. SetParts and Initialize
 * come first, then RefreshKeyDeal for a full redraw; RefreshPrice alone is enough when just the
 * balance has changed. The item listens to no events and gets no frame calls, so its owner has to
 * call these methods. Widgets are held through handles and tested at each use, so a part that was
 * not supplied is skipped.
 */
#include "events/offers/KeyDealItem.h"

#include "buildings/image/BuildingImage.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "events/offers/KeyDeal.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

void KeyDealItem::SetParts(const Parts& parts) {
    _picture = parts.Picture;
    _banner = parts.PurchasedBanner;
    _category = parts.Category;
    _priceIcon = parts.PriceIcon;
    _price = parts.Price;
    _oldPriceIcon = parts.OldPriceIcon;
    _oldPrice = parts.OldPrice;
    _buyButton = parts.BuyButton;
    _buyFace = parts.BuyFace;
    _frameButton = parts.FrameButton;
}

void KeyDealItem::Initialize(GameState& gameState, BuyHandler onBuy) {
    _gameState = &gameState;
    _onBuy = std::move(onBuy);
}

void KeyDealItem::RefreshKeyDeal(KeyDeal* deal) {
    // The old pointer is overwritten without being read, because the manager has already destroyed
    // the previous deals when it announces a new set. An invalid deal counts as none, which also
    // guarantees that the building read below is not null.
    _deal = deal != nullptr && deal->Type() != KeyDeal::KeyDealType::Invalid ? deal : nullptr;
    GetGameObject().SetActive(_deal != nullptr);
    if (_deal == nullptr) return;
    const BuildingProperties& building = *_deal->GetBuildingProperties();
    const bool bought = _deal->Purchased();
    if (BuildingImage* picture = _picture.Get())
        picture->Initialize(building, bought ? MaterialType::UIClipGreyscale : MaterialType::UIClip,
                            BuildingImage::DefaultMaxImageWidth);
    if (engine::GameObject* banner = _banner.Get()) banner->SetActive(bought);
    if (LocalizedText* category = _category.Get()) category->SetLocalizedString(building.CategoryName());
    const Currency price = _deal->Price();
    const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
    if (engine::Text* text = _price.Get()) text->SetText(price.Value().ToString());
    if (engine::Image* icon = _priceIcon.Get(); icon != nullptr && sprites != nullptr)
        icon->SetSprite(sprites->GetCurrencySprite(price, CurrencySpriteSize::Smallest));
    // What the building costs without the deal: its price, or the level that unlocks it.
    const std::int32_t level = _gameState != nullptr ? _gameState->Level() : 1;
    // This asks the building about the player's level now rather than using the deal's type, which
    // changes only when UpdateType runs. Without a game state the level counts as 1.
    if (building.IsUnlocked(level)) {
        const Currency cost = _deal->BuildingConstructionCost();
        if (engine::Image* icon = _oldPriceIcon.Get(); icon != nullptr && sprites != nullptr)
            icon->SetSprite(sprites->GetCurrencySprite(cost, CurrencySpriteSize::Smallest));
        if (LocalizedText* old = _oldPrice.Get()) old->SetLocalizedString(Localization::Integer(cost.Value()));
    } else {
        if (engine::Image* icon = _oldPriceIcon.Get(); icon != nullptr && sprites != nullptr)
            icon->SetSprite(sprites->GetCurrencySprite(CurrencyType::XP, CurrencySpriteSize::Smallest));
        // For a building that unlocks at level 12, the old price shows the XP icon and the level
        // text filled in with 12.
        if (LocalizedText* old = _oldPrice.Get())
            old->SetLocalizedString(Localization::Format(Localization::Key("level_x"),
                                                         {Localization::Integer(building.GetNextUnlockLevel(level))}));
    }
    RefreshPrice();
}

// The order matters: the price is asked for only once there is an unbought deal and a game state
// to compare it with. Without a game state nothing can be bought.
bool KeyDealItem::CanBuy() const {
    return _deal != nullptr && !_deal->Purchased() && _gameState != nullptr && _gameState->CanAfford(_deal->Price());
}

bool KeyDealItem::PurchasedBannerShown() const {
    const engine::GameObject* banner = _banner.Get();
    return banner != nullptr && banner->ActiveSelf();
}

void KeyDealItem::RefreshPrice() {
    if (_deal == nullptr) return;
    const bool canBuy = CanBuy();
    if (InteractableButton* buy = _buyButton.Get()) buy->SetInteractable(canBuy);
    if (InteractableButton* frame = _frameButton.Get()) frame->SetInteractable(canBuy);
    if (engine::Image* face = _buyFace.Get()) {
        // Grey covers a bought deal as well as one the player can't pay for; otherwise the colour
        // tells gold buildings from cash buildings, whichever kind of key they cost.
        const bool grey = _deal->Purchased() || !canBuy;
        face->SetColor(grey ? kit::Palette::Grey
                            : (_deal->GetBuildingProperties()->IsGoldBuilding() ? kit::Palette::Gold : kit::Palette::Green));
    }
}

void KeyDealItem::OnBuyClicked() {
    // The balance may have changed since the buttons were last refreshed, so affordability is
    // checked again here. That check also ensures the deal is not null, and a missing handler
    // makes the click do nothing.
    if (CanBuy() && _onBuy) _onBuy(*_deal);
}

}  // namespace kor
