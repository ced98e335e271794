// The popup that the game state's spend operation opens when the balance does not cover a price in
// cash or gold. It names the missing currency and offers ways out: the smallest gold or cash pack of
// the store that covers the shortfall and, for missing cash, paying the missing part (all the cash
// the player has plus its gold value) or the whole price in gold. Taking an offer pays the requested
// price and reports to the spend operation's callback; a pack is bought first, and the price is paid
// once the purchase handler has granted it. Closing it otherwise reports a failure: exactly one
// report reaches the callback per opening.
//
// For a caller that pays itself (a command on the city) taking an offer pays nothing here: the offer
// (after a pack, the price) is reported and the caller pays.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "currency/Currencies.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "store/BuyMoreCurrencyButton.h"
#include "store/IAPPopup.h"
#include "store/MoreCashGoldPopupRequest.h"

namespace kor {

class GameState;
class IAPStore;
class ISaleManager;
class QuenStoreProduct;

class MoreCashGoldPopup final : public IAPPopup {
public:
    static constexpr std::string_view ScreenName = "more_cash_gold";

    using BuyMoreCurrency = BuyMoreCurrencyButton::BuyMoreCurrency;
    using BuyMoreCurrencyPtr = BuyMoreCurrencyButton::BuyMoreCurrencyPtr;
    // Builds the offer button of that place (0 the first) under the container, in the scene's look,
    // and hands it back; its tap calls the button's OnButtonClicked.
    using ButtonFactory = std::function<BuyMoreCurrencyButton&(engine::GameObject& container, std::size_t index)>;

    // Scene side (not owned).
    void SetTexts(engine::Text* title, engine::Text* body) {
        _titleText = title;
        _bodyText = body;
    }
    void SetButtons(engine::GameObject* container, ButtonFactory factory) {
        _buttonContainer = container;
        _buttonFactory = std::move(factory);
    }
    // The way to the shop's gold and cash packs; none while the shop has no such tabs.
    void SetBankButton(engine::GameObject* button) { _bankButton = button; }
    // The publisher's code of the language shown, for the packs' price texts (empty without it).
    void SetLanguageCode(std::function<std::string()> languageCode) { _languageCode = std::move(languageCode); }

    using IAPPopup::Initialize;
    // The game scene's bootstrapper; none is owned and all outlive the scene. Without a store (or a
    // purchase handler) no pack is offered; without a sale manager no sale runs.
    void Initialize(GameState& gameState, const IAPStore* store, const ISaleManager* saleManager) {
        _gameState = &gameState;
        _store = store;
        _saleManager = saleManager;
    }

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }
    void Open(PopupRequestPtr request) override;
    // A close that took no offer reports a failure first.
    void Close(bool instant) override;
    // Its close reports to the request's caller, which must hear one report only.
    bool CanShowReplacedRequestAgain() const override { return false; }
    // The bank button: the shop on its gold tab when gold is missing, else on its cash tab.
    void OnGoToBankClicked();

    // The offers shown, in order (a pack first), and their buttons.
    const std::vector<BuyMoreCurrencyPtr>& Offers() const { return _offers; }
    std::vector<BuyMoreCurrencyButton*> Buttons() const;
    // Takes an offer: buys the pack, or pays with the offer's currencies.
    void TryBuyAndClosePopup(const BuyMoreCurrency& offer);

    // The pack for a shortfall: of the store's available shop packs (cheapest first), those that
    // suit the running sale and give strictly more of the currency than is missing; the one giving
    // the least of it wins, the cheaper on a tie. None when no pack qualifies.
    const QuenStoreProduct* FindIAP(std::string_view currency, const Decimal& missing) const;
    // The same over given packs, sorted cheapest first.
    static const QuenStoreProduct* FindIAP(const std::vector<QuenStoreProduct*>& products, std::string_view currency,
                                           const Decimal& missing, const ISaleManager* saleManager);

private:
    void UpdateInfo(const Currencies& purchasePrice, std::int32_t maxGoldPrice,
                    MoreCashGoldPopupRequest::PurchaseCallbackHandler callback);
    void ShowButtons();
    void FirePurchaseDone(bool success, bool spendCurrencies);
    BuyMoreCurrencyPtr MakeOffer(const QuenStoreProduct* product, Currencies currencies, ILocalizedStringPtr price);

    engine::Handle<engine::Text> _titleText;
    engine::Handle<engine::Text> _bodyText;
    engine::Handle<engine::GameObject> _buttonContainer;
    ButtonFactory _buttonFactory;
    std::vector<engine::Handle<BuyMoreCurrencyButton>> _buttons;
    engine::Handle<engine::GameObject> _bankButton;
    std::function<std::string()> _languageCode;
    GameState* _gameState = nullptr;             // not owned
    const IAPStore* _store = nullptr;            // not owned
    const ISaleManager* _saleManager = nullptr;  // not owned
    Currencies _purchasePrice;
    std::int32_t _maxGoldPrice = 0;
    bool _showBankButton = false;
    // The request's caller pays the chosen offer: the popup only answers with it.
    bool _callerPays = false;
    MoreCashGoldPopupRequest::PurchaseCallbackHandler _callback;
    std::vector<BuyMoreCurrencyPtr> _offers;
    // What a currency offer paid, reported with the success.
    Currencies _spent;
    const QuenStoreProduct* _currentStoreOffer = nullptr;  // not owned: the catalogue's
};

}  // namespace kor
