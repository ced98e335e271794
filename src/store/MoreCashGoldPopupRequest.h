// The request of the more-cash-or-gold popup, which the game state's spend operation asks for
// (through MoreCashGoldPopupRequester) when the balance does not cover a price in cash or gold. It
// opens at once (also over another popup), can be dismissed, shows the modal background and keeps the
// level and balance bars visible. The popup reports to the callback when the player completes or
// cancels the purchase there.
//
// A command on the city pays for itself: its view asks with CallerPays, and the popup then only lets
// the player choose an offer and answers with it as `spent` without paying anything; the command
// pays it, or refuses when it no longer may be done (then nothing was paid at all).
#pragma once

#include <cstdint>
#include <utility>

#include "currency/Currencies.h"
#include "foundation/messaging/Callback.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class MoreCashGoldPopup;

class MoreCashGoldPopupRequest : public PopupRequest {
public:
    using PurchaseCallbackHandler = Callback<void(bool success, const Currencies& spent)>;

    // purchasePrice: the price the balance did not cover; maxGoldPrice: the gold price of the whole
    // purchase (0 when it cannot be paid in gold); showBankButton: whether the go-to-shop button shows.
    MoreCashGoldPopupRequest(Currencies purchasePrice, std::int32_t maxGoldPrice, bool showBankButton,
                             PurchaseCallbackHandler purchaseCallback)
        : PopupRequest(kor::PopupType::Of<MoreCashGoldPopup>(), /*enqueue=*/false, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion),
          _purchasePrice(std::move(purchasePrice)),
          _maxGoldPrice(maxGoldPrice),
          _showBankButton(showBankButton),
          _purchaseCallback(std::move(purchaseCallback)) {}

    const Currencies& PurchasePrice() const { return _purchasePrice; }
    std::int32_t MaxGoldPrice() const { return _maxGoldPrice; }
    bool ShowBankButton() const { return _showBankButton; }
    // May be empty (no callback).
    const PurchaseCallbackHandler& PurchaseCallback() const { return _purchaseCallback; }
    // Whether the caller pays the chosen offer (the popup pays nothing); false by default.
    bool CallerPays() const { return _callerPays; }
    MoreCashGoldPopupRequest& SetCallerPays(bool callerPays) {
        _callerPays = callerPays;
        return *this;
    }

private:
    Currencies _purchasePrice;
    std::int32_t _maxGoldPrice;
    bool _showBankButton;
    PurchaseCallbackHandler _purchaseCallback;
    bool _callerPays = false;
};

}  // namespace kor
