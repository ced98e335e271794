// The popup that the game state's spend operation opens when the balance does not cover a price in
// cash or gold. It names the missing currency and, for missing cash, offers to pay the missing part
// (all the cash the player has plus its gold value) or the whole price in gold; taking an offer pays
// the requested price and reports to the spend operation's callback. Closing it otherwise reports a
// failure: exactly one report reaches the callback per opening. For a caller that pays itself (a
// command on the city) taking an offer pays nothing here: the offer is reported and the caller pays.
//
// Store packs as offers and the way to the shop come with the in-app store and the shop popup; until
// they exist the popup shows neither.
#pragma once

#include <optional>
#include <vector>

#include "currency/Currencies.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "presentation/popups/Popup.h"
#include "store/MoreCashGoldPopupRequest.h"

namespace kor {

class GameState;

class MoreCashGoldPopup final : public Popup {
public:
    static constexpr std::string_view ScreenName = "more_cash_gold";

    // One way out: what it costs (or gives) and the action that takes it.
    struct BuyMoreCurrency {
        Currencies Currency;
    };
    // An offer button's scene objects (not owned): its root and its two amount labels.
    struct OfferView {
        engine::GameObject* Root = nullptr;
        engine::Text* Amount1 = nullptr;
        engine::Text* Amount2 = nullptr;
    };

    // Scene side (not owned).
    void SetTexts(engine::Text* title, engine::Text* body) {
        _titleText = title;
        _bodyText = body;
    }
    void AddOfferButton(const OfferView& view) { _offerViews.push_back({view.Root, view.Amount1, view.Amount2}); }
    void SetBankButton(engine::GameObject* button) { _bankButton = button; }

    // The game scene's bootstrapper: the game state (not owned; the game outlives the scene).
    void Initialize(GameState& gameState) { _gameState = &gameState; }

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }
    void Open(PopupRequestPtr request) override;
    // A close that took no offer reports a failure first.
    void Close(bool instant) override;

    // The offer buttons' handler.
    void OnOfferClicked(std::size_t index);
    const std::vector<BuyMoreCurrency>& Offers() const { return _offers; }

private:
    struct OfferHandles {
        engine::Handle<engine::GameObject> Root;
        engine::Handle<engine::Text> Amount1;
        engine::Handle<engine::Text> Amount2;
    };

    void UpdateInfo();
    void ShowOffers();
    void FirePurchaseDone(bool success);

    engine::Handle<engine::Text> _titleText;
    engine::Handle<engine::Text> _bodyText;
    std::vector<OfferHandles> _offerViews;
    engine::Handle<engine::GameObject> _bankButton;
    GameState* _gameState = nullptr;  // not owned
    Currencies _purchasePrice;
    std::int32_t _maxGoldPrice = 0;
    bool _showBankButton = false;
    // The request's caller pays the chosen offer: the popup only answers with it.
    bool _callerPays = false;
    MoreCashGoldPopupRequest::PurchaseCallbackHandler _callback;
    std::vector<BuyMoreCurrency> _offers;
    Currencies _spent;
};

}  // namespace kor
