/*
 * Shows the manager's current offer with its crane count, price and countdown, and passes a click
 * on to the right way of paying. Open borrows the offer from the manager and fills the parts, the
 * timer routine refreshes the time left, and Closed lets go of the offer. The popup never owns the
 * offer, so it compares its pointer with the manager's before it goes on using it in the timer.
 */
#include "events/offers/CraneOfferPopup.h"

#include <memory>

#include "economy/state/GameState.h"
#include "events/offers/CraneOfferCurrency.h"
#include "events/offers/CraneOfferIAP.h"
#include "events/offers/CraneOfferManager.h"
#include "events/offers/CraneOfferPopupRequest.h"
#include "foundation/application/Log.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {

// Parts may be missing: each use asks the handle first and skips a null one.
void CraneOfferPopup::SetParts(const Parts& parts) {
    _cranes = parts.Cranes;
    _priceIcon = parts.PriceIcon;
    _price = parts.Price;
    _timer = parts.Timer;
    _buy = parts.BuyButton;
    _fourCranes = parts.FourCranes;
}

void CraneOfferPopup::Initialize(CraneOfferManager& manager, PurchaseStarter startPurchase) {
    _manager = &manager;
    _startPurchase = std::move(startPurchase);
}

void CraneOfferPopup::Open(PopupRequestPtr request) {
    Popup::Open(std::move(request));
    // A missing manager is treated like a missing offer: the popup closes itself again.
    _offer = _manager != nullptr ? _manager->GetCraneOffer() : nullptr;
    if (_offer == nullptr) {
        Log::Error("There is no crane offer active, so the crane offer popup can't be opened.");
        Close(true);
        return;
    }
    if (LocalizedText* cranes = _cranes.Get())
        cranes->SetLocalizedString(Localization::Format(Localization::PluralKey("cranes", _offer->Cranes()), {Localization::Integer(_offer->Cranes())}));
    const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
    if (auto* iap = dynamic_cast<CraneOfferIAP*>(_offer)) {
        const QuenStoreProduct* product = iap->Product();
        if (engine::Text* price = _price.Get()) price->SetText(product != nullptr ? product->FormattedPrice() : std::string());
        // The store's price is already a formatted text, so the currency icon is hidden.
        if (engine::Image* icon = _priceIcon.Get()) icon->GetGameObject().SetActive(false);
    } else if (auto* currency = dynamic_cast<CraneOfferCurrency*>(_offer); currency != nullptr && currency->Price().KeyCount() > 0) {
        const Currency first = currency->Price().GetCurrency(0);
        // The fraction is cut off, not rounded: 12.9 shows as 12.
        if (engine::Text* price = _price.Get()) price->SetText(Decimal::Truncate(first.Value()).ToString());
        if (engine::Image* icon = _priceIcon.Get()) {
            icon->GetGameObject().SetActive(true);
            if (sprites != nullptr) icon->SetSprite(sprites->GetCurrencySprite(first, CurrencySpriteSize::Smallest));
        }
    }
    if (InteractableButton* buy = _buy.Get()) buy->SetInteractable(CanBuy());
    // Shown from 4 cranes on; 3 leave it hidden.
    if (engine::GameObject* four = _fourCranes.Get()) four->SetActive(_offer->Cranes() > 3);
    // Opening again must not leave two timers writing to the same text.
    if (_timerRoutine.IsRunning()) StopCoroutine(_timerRoutine);
    _timerRoutine = StartCoroutine(TimerRoutine());
}

bool CraneOfferPopup::CanBuy() const {
    if (_offer == nullptr || _manager == nullptr) return false;
    // A store offer counts as buyable without a balance check, since it is not paid from the
    // game's currencies.
    if (dynamic_cast<const CraneOfferIAP*>(_offer) != nullptr) return true;
    const auto* currency = dynamic_cast<const CraneOfferCurrency*>(_offer);
    if (currency == nullptr || currency->Price().KeyCount() == 0) return false;
    // Gold and cash can be made up in the more-currency popup; keys cannot.
    const Currency first = currency->Price().GetCurrency(0);
    return _manager->GetGameState().CanAfford(first) || GameState::CanShowMoreCashGold(first);
}

std::string CraneOfferPopup::PriceText() const {
    const engine::Text* price = _price.Get();
    return price != nullptr ? price->GetText() : std::string();
}

void CraneOfferPopup::OnBuyClicked() {
    // Checked again because the button was set only at opening and the balance may have changed
    // since.
    if (!CanBuy()) return;
    if (auto* iap = dynamic_cast<CraneOfferIAP*>(_offer)) {
        // The product's consumer closes the popups and ends the offer once it is granted.
        if (const QuenStoreProduct* product = iap->Product(); product != nullptr && _startPurchase) _startPurchase(*product);
        return;
    }
    // The purchase may be answered after this popup is gone, so the callback holds a handle that
    // then gives null, not a plain pointer.
    engine::Handle<CraneOfferPopup> self(this);
    _manager->BuyCurrencyOffer([self] {
        if (CraneOfferPopup* popup = self.Get()) popup->Close(false);
    });
}

engine::Routine CraneOfferPopup::TimerRoutine() {
    while (_offer != nullptr) {
        if (engine::Text* timer = _timer.Get()) {
            const TimeSpan left = _offer->TimeRemaining();
            // Past the end the time left is negative; it is shown as zero.
            timer->SetText(Localization::TimeSpan(left.Ticks() < 0 ? TimeSpan() : left, false)->Translate());
        }
        co_yield engine::WaitForSecondsRealtime(1.0f);
        // Only the pointers are compared, so an offer that has been replaced is not touched; the
        // next round reads the offer only if it is still the manager's.
        if (_manager == nullptr || _manager->GetCraneOffer() != _offer) break;
    }
}

void CraneOfferPopup::Closed() {
    // The timer stops before the offer pointer is cleared, and clearing it keeps a closed popup
    // from holding an offer that the manager may destroy.
    if (_timerRoutine.IsRunning()) StopCoroutine(_timerRoutine);
    _timerRoutine = {};
    _offer = nullptr;
    Popup::Closed();
}

}  // namespace kor
