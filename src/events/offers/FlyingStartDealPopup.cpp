/*
 * Fills the popup from the manager's store products when it opens, then keeps the countdown
 * current with a coroutine. Initialize must come before Open and OnBuyClicked, which otherwise
 * show no deal and start no purchase. Buying hands the product to the injected starter, and its
 * callback closes the popup after the grant. Widgets are held through handles and checked at each
 * use, so a destroyed one is skipped.
 */
#include "events/offers/FlyingStartDealPopup.h"

#include <utility>

#include "analytics/Analytics.h"
#include "currency/Currencies.h"
#include "engine/core/GameObject.h"
#include "events/offers/FlyingStartDealManager.h"
#include "foundation/values/Decimal.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {

namespace {

std::string TextOf(const engine::Handle<engine::Text>& text) {
    const engine::Text* alive = text.Get();
    return alive != nullptr ? alive->GetText() : std::string();
}

}  // namespace

void FlyingStartDealPopup::SetParts(const Parts& parts) {
    _gold = parts.Gold;
    _cash = parts.Cash;
    _worth = parts.Worth;
    _price = parts.Price;
    _timer = parts.Timer;
    _animationSource = parts.AnimationSource;
}

void FlyingStartDealPopup::Initialize(FlyingStartDealManager& manager, PurchaseStarter startPurchase) {
    _manager = &manager;
    _startPurchase = std::move(startPurchase);
    // The manager earns the package: its currencies fly from where the player bought it.
    if (CurrencyAnimationSource* source = _animationSource.Get()) source->Initialize(&manager);
}

void FlyingStartDealPopup::Open(PopupRequestPtr request) {
    Popup::Open(std::move(request));
    if (_manager == nullptr) return;
    // Without a product the amounts and the price keep their previous text and no view is reported
    // to analytics.
    if (const QuenStoreProduct* product = _manager->StoreProduct()) {
        const Currencies& package = product->Currencies();
        if (engine::Text* gold = _gold.Get()) gold->SetText(Localization::Integer(package.GetValue("Gold"))->Translate());
        if (engine::Text* cash = _cash.Get()) cash->SetText(Localization::Integer(package.GetValue("Cash"))->Translate());
        if (engine::Text* price = _price.Get()) price->SetText(product->FormattedPrice());
        Analytics::IAPViewed(product->Identifier());
    }
    // The worth line depends on the alternative product alone: it is hidden when that is missing,
    // even if the deal itself is for sale.
    if (LocalizedText* worth = _worth.Get()) {
        const QuenStoreProduct* alternative = _manager->AlternativeStoreProduct();
        worth->GetGameObject().SetActive(alternative != nullptr);
        if (alternative != nullptr) {
            worth->SetLocalizedString(Localization::Format(Localization::Key("total_value_more_than"),
                                                           {Localization::Literal(alternative->FormattedPrice())}));
            if (engine::Text* text = worth->GetGameObject().GetComponent<engine::Text>()) text->SetFontSize(WorthFontSize);
        }
    }
    // A second Open without a close in between would otherwise leave two countdown loops running.
    if (_timerRoutine.IsRunning()) StopCoroutine(_timerRoutine);
    _timerRoutine = StartCoroutine(TimerRoutine());
}

// Ends by itself within about a second of the deal becoming inactive and hides the timer; the
// popup itself stays open.
engine::Routine FlyingStartDealPopup::TimerRoutine() {
    if (engine::Text* timer = _timer.Get()) timer->GetGameObject().SetActive(true);
    while (_manager != nullptr && _manager->IsActive()) {
        if (engine::Text* timer = _timer.Get()) {
            const TimeSpan left = _manager->TimeLeft();
            // The expiry can pass before the manager's own wait notices it: 0.4 seconds late, the
            // time left is -0.4 seconds and is shown as zero.
            timer->SetText(Localization::TimeSpan(left.Ticks() < 0 ? TimeSpan() : left, true)->Translate());
        }
        co_yield engine::WaitForSeconds(1.0f);
    }
    if (engine::Text* timer = _timer.Get()) timer->GetGameObject().SetActive(false);
}

void FlyingStartDealPopup::OnBuyClicked() {
    if (_manager == nullptr || !_startPurchase) return;
    const QuenStoreProduct* product = _manager->StoreProduct();
    if (product == nullptr) return;
    // The payment may finish after this popup is destroyed, so the callback holds a handle instead
    // of a raw this.
    engine::Handle<FlyingStartDealPopup> self(this);
    _startPurchase(*product, [self] {
        FlyingStartDealPopup* popup = self.Get();
        // The player may have closed the popup while paying; then there is nothing left to close.
        if (popup == nullptr || !popup->IsOpen()) return;
        if (PopupManager* manager = popup->Manager(); manager != nullptr && popup->Request() != nullptr)
            manager->ClosePopup(popup->Request(), false);
    });
}

std::string FlyingStartDealPopup::GoldText() const { return TextOf(_gold); }
std::string FlyingStartDealPopup::CashText() const { return TextOf(_cash); }
std::string FlyingStartDealPopup::PriceText() const { return TextOf(_price); }
std::string FlyingStartDealPopup::TimerText() const { return TextOf(_timer); }

// _worth is the localizing component; the displayed string is read from the Text on the same
// object.
std::string FlyingStartDealPopup::WorthText() const {
    const LocalizedText* worth = _worth.Get();
    const engine::Text* text = worth != nullptr ? worth->GetGameObject().GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

// Reports the flag that Open sets from the presence of the alternative product.
bool FlyingStartDealPopup::WorthShown() const {
    const LocalizedText* worth = _worth.Get();
    return worth != nullptr && worth->GetGameObject().ActiveSelf();
}

bool FlyingStartDealPopup::TimerShown() const {
    const engine::Text* timer = _timer.Get();
    return timer != nullptr && timer->GetGameObject().ActiveSelf();
}

// Stops the countdown before the base class finishes closing, and clears the coroutine so that the
// next Open starts afresh.
void FlyingStartDealPopup::Closed() {
    if (_timerRoutine.IsRunning()) StopCoroutine(_timerRoutine);
    _timerRoutine = {};
    Popup::Closed();
}

}  // namespace kor
