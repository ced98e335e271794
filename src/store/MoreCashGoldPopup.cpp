/*
 * Offers a player who is short of cash or gold the ways to cover a price, and reports the outcome
 * to the waiting caller. Open hands the request to UpdateInfo, which compares price and balance,
 * builds the offers and shows a button for each. A tap comes back through TryBuyAndClosePopup,
 * which pays with the balance or starts a store purchase, and FirePurchaseDone closes the popup
 * and reports. The stored callback is the shared state to watch: whoever reports takes it out
 * first, so an empty one means the caller has its answer and neither Close nor a late tap reports
 * again.
 */
#include "store/MoreCashGoldPopup.h"

#include <utility>

#include "city/commands/CommandReason.h"
#include "currency/CurrenciesSpentReason.h"
#include "currency/GoldCostUtility.h"
#include "economy/state/GameState.h"
#include "events/offers/ISaleManager.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"
#include "purchases/QuenStoreProduct.h"
#include "store/IAPStore.h"
#include "store/PurchaseHandler.h"
#include "store/shop/ShopPopupRequest.h"
#include "store/shop/StorePriceText.h"

namespace kor {

namespace {

// A label that no longer exists is skipped; a null text empties the label instead of leaving the
// old words.
void SetText(const engine::Handle<engine::Text>& label, const ILocalizedStringPtr& text) {
    if (engine::Text* target = label.Get()) target->SetText(text ? text->Translate() : std::string());
}

// Whether a pack that grants the currency suits the running sale: during the sale only its sale
// packs, otherwise only the regular ones.
bool SuitsSale(const QuenStoreProduct& product, bool saleRuns) {
    return saleRuns ? product.Category() == StoreProductCategory::ShopSale
                    : product.Category() == StoreProductCategory::Shop;
}

}  // namespace

// A request of another type opens the base popup but leaves the offer fields as they were.
// UpdateInfo runs last because it may close the popup at once when nothing is missing.
void MoreCashGoldPopup::Open(PopupRequestPtr request) {
    IAPPopup::Open(request);
    const auto typed = GetRequest<MoreCashGoldPopupRequest>();
    if (!typed) return;
    _showBankButton = typed->ShowBankButton();
    _callerPays = typed->CallerPays();
    _spent = Currencies();
    if (engine::GameObject* bank = _bankButton.Get()) bank->SetActive(_showBankButton);
    UpdateInfo(typed->PurchasePrice(), typed->MaxGoldPrice(), typed->PurchaseCallback());
}

// Rebuilds everything from the current balance, at opening and again when a chosen offer is no
// longer affordable. The callback is stored before the early returns, so Close can still report a
// failure when no offers were made.
void MoreCashGoldPopup::UpdateInfo(const Currencies& purchasePrice, std::int32_t maxGoldPrice,
                                   MoreCashGoldPopupRequest::PurchaseCallbackHandler callback) {
    _purchasePrice = purchasePrice;
    _maxGoldPrice = maxGoldPrice;
    _callback = std::move(callback);
    _offers.clear();
    _currentStoreOffer = nullptr;
    if (_gameState == nullptr) return;
    const Currencies balance = _gameState->Balance();
    const Currencies missing = balance.MissingCurrencies(_purchasePrice);
    const bool goldMissing = missing.ContainsPositive("Gold");
    const bool cashMissing = missing.ContainsPositive("Cash");
    if (!goldMissing && !cashMissing) {
        // The balance covers the price after all: nothing to offer, the caller hears of a failure.
        if (Manager() != nullptr && Request()) Manager()->ClosePopup(Request(), true);
        return;
    }
    const char* currencyKey = "gold";
    const char* bodyKey = "you_need_more_gold";
    // Payments are collected apart so that the store pack, which is looked up last, still gets the
    // first button.
    std::vector<BuyMoreCurrencyPtr> currencyOffers;
    if (goldMissing) {
        // Gold cannot be made up with cash: only a gold pack helps, also when cash is missing too.
        _currentStoreOffer = FindIAP("Gold", missing.GetValue("Gold"));
        if (cashMissing) bodyKey = "you_need_more_gold_and_cash";
    } else {
        currencyKey = "cash";
        bodyKey = "you_need_more_cash";
        const Decimal cash = balance.GetValue("Cash");
        const Decimal gold = balance.GetValue("Gold");
        const Decimal goldCost =
            GoldCostUtility::GetGoldCostForMissingCash(cash, _purchasePrice.GetValue("Cash"), _maxGoldPrice);
        // Mixed payment: all the cash at hand plus gold for the rest. With a price of 1000 cash
        // and a balance of 400, it takes the 400 and the gold cost of the missing 600. Without any
        // cash it would be a payment in gold alone, which the next offer covers.
        if (cash > Decimal::Zero && goldCost > Decimal::Zero && gold >= goldCost) {
            Currencies offer;
            offer.SetValue("Gold", goldCost);
            offer.SetValue("Cash", cash);
            currencyOffers.push_back(MakeOffer(nullptr, offer, nullptr));
        }
        const Decimal maxGold(static_cast<std::int64_t>(_maxGoldPrice));
        // Payment in gold alone, at the full gold price and without touching the cash. A maximum
        // of zero or less means that the price has no such alternative.
        if (_maxGoldPrice > 0 && gold >= maxGold) currencyOffers.push_back(MakeOffer(nullptr, Currencies("Gold", maxGold), nullptr));
        _currentStoreOffer = FindIAP("Cash", missing.GetValue("Cash"));
    }
    if (_currentStoreOffer != nullptr) {
        const std::string language = _languageCode ? _languageCode() : std::string();
        _offers.push_back(MakeOffer(_currentStoreOffer, _currentStoreOffer->Currencies(),
                                    Localization::Format(std::string(" ({0})"),
                                                         {StorePriceText::Of(*_currentStoreOffer, language)})));
    }
    for (BuyMoreCurrencyPtr& offer : currencyOffers) _offers.push_back(std::move(offer));
    SetText(_titleText, Localization::Format(Localization::Key(std::string(TranslationKey(CommandReason::NotEnoughCurrency))),
                                             {Localization::Key(currencyKey)}));
    SetText(_bodyText, Localization::Key(bodyKey));
    ShowButtons();
}

// The action receives the offer as its argument. Capturing the shared pointer in it instead would
// make the offer keep itself alive.
MoreCashGoldPopup::BuyMoreCurrencyPtr MoreCashGoldPopup::MakeOffer(const QuenStoreProduct* product, Currencies currencies,
                                                                   ILocalizedStringPtr price) {
    auto offer = std::make_shared<BuyMoreCurrency>();
    offer->StoreProduct = product;
    offer->Currency = std::move(currencies);
    offer->Price = std::move(price);
    // The buttons are children of the popup: they never outlive it.
    offer->Callback = [this](const BuyMoreCurrency& taken) { TryBuyAndClosePopup(taken); };
    return offer;
}

// Old buttons go before the checks, so a popup without a container or factory keeps its offers but
// shows no buttons.
void MoreCashGoldPopup::ShowButtons() {
    for (const engine::Handle<BuyMoreCurrencyButton>& button : _buttons)
        if (BuyMoreCurrencyButton* old = button.Get()) engine::Object::Destroy(old->GetGameObject());
    _buttons.clear();
    engine::GameObject* container = _buttonContainer.Get();
    if (container == nullptr || !_buttonFactory) return;
    for (std::size_t i = 0; i < _offers.size(); ++i) {
        const BuyMoreCurrencyPtr& offer = _offers[i];
        BuyMoreCurrencyButton& button = _buttonFactory(*container, i);
        button.SetData(offer);
        _buttons.emplace_back(&button);
    }
}

// Buttons already destroyed or about to be are left out, so positions in the result need not match
// those of the offers.
std::vector<BuyMoreCurrencyButton*> MoreCashGoldPopup::Buttons() const {
    std::vector<BuyMoreCurrencyButton*> buttons;
    for (const engine::Handle<BuyMoreCurrencyButton>& button : _buttons)
        if (BuyMoreCurrencyButton* live = button.Get(); live != nullptr && !live->IsDestroyRequested()) buttons.push_back(live);
    return buttons;
}

const QuenStoreProduct* MoreCashGoldPopup::FindIAP(std::string_view currency, const Decimal& missing) const {
    // A pack nobody could buy here is not offered.
    if (_store == nullptr || Handler() == nullptr) return nullptr;
    const std::vector<QuenStoreProduct*> packs = _store->GetProducts(
        [](const QuenStoreProduct& product) {
            return product.Category() == StoreProductCategory::Shop ||
                   product.Category() == StoreProductCategory::ShopSale;
        },
        false);
    return FindIAP(packs, currency, missing, _saleManager);
}

// Picks the smallest pack that grants more than the missing amount. With 300 missing and packs of
// 300, 500 and 1200, it takes 500; if no pack is large enough, the result is null. Of two packs
// with equal amounts the first stays. Without a sale manager no sale runs.
const QuenStoreProduct* MoreCashGoldPopup::FindIAP(const std::vector<QuenStoreProduct*>& products, std::string_view currency,
                                                   const Decimal& missing, const ISaleManager* saleManager) {
    const bool cashSale = saleManager != nullptr && saleManager->HasCashSale();
    const bool goldSale = saleManager != nullptr && saleManager->HasGoldSale();
    const std::string wanted(currency);
    const QuenStoreProduct* best = nullptr;
    for (const QuenStoreProduct* product : products) {
        if (product == nullptr) continue;
        const Currencies& grants = product->Currencies();
        // A pack that grants both currencies must pass both checks. While only one of the two
        // sales runs, it would have to be a sale pack and a regular one at once, so it is not
        // offered.
        if (grants.ContainsPositive("Cash") && !SuitsSale(*product, cashSale)) continue;
        if (grants.ContainsPositive("Gold") && !SuitsSale(*product, goldSale)) continue;
        const Decimal amount = grants.GetValue(wanted);
        if (amount <= Decimal::Zero || amount <= missing) continue;
        if (best == nullptr || amount < best->Currencies().GetValue(wanted)) best = product;
    }
    return best;
}

// Without a callback this opening has already been answered, and a further tap must not pay a
// second time.
void MoreCashGoldPopup::TryBuyAndClosePopup(const BuyMoreCurrency& offer) {
    if (_gameState == nullptr || !_callback) return;
    if (offer.IsIAP()) {
        PurchaseHandler* handler = Handler();
        if (handler == nullptr || _currentStoreOffer == nullptr) return;
        // The popup stays open until the pack is granted. The answer belongs to this opening only:
        // after a close (which reported already) or with another request shown it changes nothing.
        const engine::Handle<MoreCashGoldPopup> self(this);
        // Held weakly, so a purchase still waiting for its answer does not keep a closed request
        // alive.
        const std::weak_ptr<PopupRequest> opening = Request();
        const auto answer = [self, opening](bool granted) {
            MoreCashGoldPopup* popup = self.Get();
            const PopupRequestPtr request = opening.lock();
            if (popup == nullptr || !request || popup->Request() != request) return;
            popup->FirePurchaseDone(granted, granted);
        };
        handler->InitiatePurchase(*_currentStoreOffer, [answer] { answer(true); }, [answer] { answer(false); });
        return;
    }
    const Currencies price = offer.Currency;
    // The offers were made for the balance at opening; one it no longer covers is made again.
    if (!_gameState->CanAfford(price)) {
        // The callback is moved out and handed straight back: UpdateInfo stores it again for the
        // new offers, or Close reports with it if nothing is missing any more.
        UpdateInfo(_purchasePrice, _maxGoldPrice, std::exchange(_callback, {}));
        return;
    }
    // Chosen for a caller that pays it itself; otherwise paid here.
    if (!_callerPays) _gameState->SpendCurrencies(price, _maxGoldPrice, _showBankButton, CurrenciesSpentReason::CashExchange);
    // The report names what was chosen, such as 400 cash and some gold, not the original price; a
    // caller that pays itself has to deduct exactly this.
    _spent = price;
    FirePurchaseDone(true, false);
}

// Called in three ways: false and false for a failed store purchase, true and false for a payment
// from the balance, true and true for a granted pack, whose price is still to be paid.
void MoreCashGoldPopup::FirePurchaseDone(bool success, bool spendCurrencies) {
    // Taken first, and the popup closed before the report: the report may open this popup again
    // (a price still not covered), and closing comes back through Close.
    MoreCashGoldPopupRequest::PurchaseCallbackHandler callback = std::exchange(_callback, {});
    const Currencies spent = std::exchange(_spent, Currencies());
    // Copies, because opening the popup for another request during the report overwrites these
    // fields.
    const Currencies price = _purchasePrice;
    const std::int32_t maxGoldPrice = _maxGoldPrice;
    const bool showBankButton = _showBankButton;
    const bool callerPays = _callerPays;
    PopupManager* manager = Manager();
    if (manager != nullptr && Request()) manager->ClosePopup(Request(), !CanPlayCloseAnimation());
    if (!callback) return;
    if (!success) {
        callback(false, Currencies());
    } else if (!spendCurrencies) {
        callback(true, spent);
    } else if (!callerPays) {
        // The spend reports to the callback, or asks again for what the pack did not cover.
        if (_gameState != nullptr) _gameState->SpendCurrencies(price, maxGoldPrice, showBankButton, CurrenciesSpentReason::CashExchange, callback);
        else callback(false, Currencies());
    } else if (_gameState != nullptr && _gameState->CanAfford(price)) {
        // Nothing has been deducted here: the caller pays the full price itself.
        callback(true, price);
    } else if (manager != nullptr) {
        // Reached when one pack was not enough. If 400 gold and 1700 cash are missing, the first
        // round sells only a gold pack; this request then offers ways to get the cash. It carries
        // the same callback, so the caller waits for that round's answer.
        auto again = std::make_shared<MoreCashGoldPopupRequest>(price, maxGoldPrice, showBankButton, callback);
        // The constructor does not take this mode; it is set again so that the next round also
        // leaves the payment to the caller.
        again->SetCallerPays(true);
        manager->RequestPopup(again);
    } else {
        callback(false, Currencies());
    }
}

// Closing without a choice counts as a failure. After FirePurchaseDone the callback is already
// empty, so the caller does not also hear false after a success.
void MoreCashGoldPopup::Close(bool instant) {
    if (_callback) {
        MoreCashGoldPopupRequest::PurchaseCallbackHandler callback = std::exchange(_callback, {});
        _spent = Currencies();
        callback(false, Currencies());
    }
    // A tap on a pack offer that arrives after closing finds no product and starts no purchase.
    _currentStoreOffer = nullptr;
    IAPPopup::Close(instant);
}

void MoreCashGoldPopup::OnGoToBankClicked() {
    PopupManager* manager = Manager();
    if (manager == nullptr) return;
    // Measured against the present balance; when both currencies are missing the gold tab wins, as
    // gold does in the offers.
    const bool goldMissing =
        _gameState != nullptr && _gameState->Balance().MissingCurrencies(_purchasePrice).ContainsPositive("Gold");
    manager->RequestPopup(std::make_shared<ShopPopupRequest>(goldMissing ? ShopMenuTabs::Gold : ShopMenuTabs::Cash, false));
    manager->CloseAllOpenPopups(false);
}

}  // namespace kor
