#include "store/MoreCashGoldPopup.h"

#include <utility>

#include "city/commands/CommandReason.h"
#include "currency/CurrenciesSpentReason.h"
#include "economy/state/GameState.h"
#include "currency/GoldCostUtility.h"
#include "localization/Localization.h"

namespace kor {

namespace {

void SetText(const engine::Handle<engine::Text>& label, const ILocalizedStringPtr& text) {
    if (engine::Text* target = label.Get()) target->SetText(text ? text->Translate() : std::string());
}

}  // namespace

void MoreCashGoldPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    const auto typed = GetRequest<MoreCashGoldPopupRequest>();
    if (!typed) return;
    _purchasePrice = typed->PurchasePrice();
    _maxGoldPrice = typed->MaxGoldPrice();
    _showBankButton = typed->ShowBankButton();
    _callback = typed->PurchaseCallback();
    _callerPays = typed->CallerPays();
    _spent = Currencies();
    // No shop popup to go to yet.
    if (engine::GameObject* bank = _bankButton.Get()) bank->SetActive(false);
    UpdateInfo();
}

void MoreCashGoldPopup::UpdateInfo() {
    _offers.clear();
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
    if (goldMissing && cashMissing) {
        bodyKey = "you_need_more_gold_and_cash";
    } else if (cashMissing) {
        currencyKey = "cash";
        bodyKey = "you_need_more_cash";
        const Decimal cash = balance.GetValue("Cash");
        const Decimal gold = balance.GetValue("Gold");
        const Decimal goldCost =
            GoldCostUtility::GetGoldCostForMissingCash(cash, _purchasePrice.GetValue("Cash"), _maxGoldPrice);
        if (cash > Decimal::Zero && goldCost > Decimal::Zero && gold >= goldCost) {
            Currencies offer;
            offer.SetValue("Gold", goldCost);
            offer.SetValue("Cash", cash);
            _offers.push_back({offer});
        }
        const Decimal maxGold(static_cast<std::int64_t>(_maxGoldPrice));
        if (_maxGoldPrice > 0 && gold >= maxGold) _offers.push_back({Currencies("Gold", maxGold)});
    }
    SetText(_titleText, Localization::Format(Localization::Key(std::string(TranslationKey(CommandReason::NotEnoughCurrency))), {Localization::Key(currencyKey)}));
    SetText(_bodyText, Localization::Key(bodyKey));
    ShowOffers();
}

void MoreCashGoldPopup::ShowOffers() {
    for (std::size_t i = 0; i < _offerViews.size(); ++i) {
        const OfferHandles& view = _offerViews[i];
        const bool shown = i < _offers.size();
        if (engine::GameObject* root = view.Root.Get()) root->SetActive(shown);
        if (!shown) continue;
        const Currencies& offer = _offers[i].Currency;
        const bool hasCash = offer.ContainsPositive("Cash");
        const bool both = hasCash && offer.ContainsPositive("Gold");
        const Decimal first = hasCash ? offer.GetValue("Cash") : offer.GetValue("Gold");
        const ILocalizedStringPtr firstName = Localization::Key(hasCash ? "cash" : "gold");
        SetText(view.Amount1,
                Localization::Format(std::string("{0} {1}") + (both ? " +" : ""), {Localization::Integer(first), firstName}));
        if (engine::Text* second = view.Amount2.Get()) {
            second->GetGameObject().SetActive(both);
            if (both)
                second->SetText(Localization::Format(std::string("{0} {1}"), {Localization::Integer(offer.GetValue("Gold")),
                                                                              Localization::Key("gold")})
                                    ->Translate());
        }
    }
}

void MoreCashGoldPopup::OnOfferClicked(std::size_t index) {
    if (index >= _offers.size() || _gameState == nullptr || !_callback) return;
    const Currencies offer = _offers[index].Currency;
    // Chosen for a caller that pays it itself (it may still refuse); otherwise paid here.
    if (_callerPays ? !_gameState->CanAfford(offer)
                    : !_gameState->SpendCurrencies(offer, _maxGoldPrice, _showBankButton, CurrenciesSpentReason::CashExchange))
        return;
    _spent = offer;
    FirePurchaseDone(true);
}

void MoreCashGoldPopup::FirePurchaseDone(bool success) {
    // Taken first: the report may open or close popups, and closing comes back here.
    MoreCashGoldPopupRequest::PurchaseCallbackHandler callback = std::exchange(_callback, {});
    const Currencies spent = std::exchange(_spent, Currencies());
    if (callback) callback(success, success ? spent : Currencies());
    if (Manager() != nullptr && Request()) Manager()->ClosePopup(Request(), !CanPlayCloseAnimation());
}

void MoreCashGoldPopup::Close(bool instant) {
    if (_callback) {
        MoreCashGoldPopupRequest::PurchaseCallbackHandler callback = std::exchange(_callback, {});
        _spent = Currencies();
        callback(false, Currencies());
    }
    _offers.clear();
    Popup::Close(instant);
}

}  // namespace kor
