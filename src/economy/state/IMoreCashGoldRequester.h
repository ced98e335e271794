// Where the game state turns when the balance does not cover a price in cash or gold: it asks the
// player to top the balance up. The store implements it with the more-cash-or-gold popup; the game
// state only knows this interface, so the model stays free of its views. A view whose command pays
// for itself asks it for an offer only.
#pragma once

#include <cstdint>

#include "currency/Currencies.h"
#include "foundation/messaging/Callback.h"

namespace kor {

class IMoreCashGoldRequester {
public:
    // Called with (true, what was paid) when the player completes the purchase there, with
    // (false, nothing) when the player gives up.
    using PurchaseCallback = Callback<void(bool success, const Currencies& spent)>;

    virtual ~IMoreCashGoldRequester() = default;

    // price: the whole price the balance did not cover; maxGoldPrice: the gold price of the whole
    // purchase (0 when it cannot be paid in gold); showShopButton: whether the way to the shop is
    // offered; purchaseCallback: may be empty.
    virtual void RequestMoreCashGold(const Currencies& price, std::int32_t maxGoldPrice, bool showShopButton,
                                     const PurchaseCallback& purchaseCallback) = 0;
    // The same choice for a caller that pays itself (a command on the city): the player picks an
    // offer there, which the callback hears as `spent` with true, and nothing is paid; the caller pays
    // it (or no longer may, and then nothing is paid at all).
    virtual void RequestMoreCashGoldOffer(const Currencies& price, std::int32_t maxGoldPrice, bool showShopButton,
                                          const PurchaseCallback& purchaseCallback) = 0;
};

}  // namespace kor
