// The publisher's payment orders: every purchase is paid through them. A purchase creates an order
// at the publisher's game server and opens the channel SDK's payment screen for it; the SDK's payment
// message (and the start of the game scene) runs the order query, and every paid order is claimed
// and granted through the store's grant operation, reported as a charge and followed by a save
// upload.
//
// The claims are made so that a paid order is granted exactly once, whatever ends the process:
// - before a claim is sent, the order (id and goods code) is written to the save file's purchase
//   root; once claimed, the store keeps it as an unconsumed purchase in the same root, and the
//   record goes in the same save. A record still there at the next query whose order the server no
//   longer lists was claimed by the lost process: it is granted then, without a second claim.
// - one claim walk runs at a time, over a copy of the paid list taken by its query, claiming by
//   order id and granting the goods code of that same order; a payment message during a walk asks
//   for one more walk after it.
// - an order whose goods code the store does not know is left unclaimed at the server and logged.
// A running purchase ends as failed when payments are closed for the player, when the order
// creation, the order query or a claim fails, or when the payment message's query does not list its
// order as paid; the orders stay at the server for the next query.
//
// A plain process-wide singleton. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/storage/StorageDictionary.h"
#include "publisher/MyGameSever.h"
#include "publisher/payment/PayProduct.h"
#include "store/IPaymentOrders.h"

namespace kor {

class ThirdManager final : public IPaymentOrders {
public:
    // The purchase-root entry of the orders being claimed.
    static constexpr std::string_view StorageKey = "PaymentOrders";
    static constexpr std::string_view ClaimingOrdersKey = "ClaimingOrders";
    // The channel that takes the six-argument payment call.
    static constexpr std::string_view ShowPayChannel = "332";
    static constexpr std::string_view ChargeCurrency = "CNY";

    static ThirdManager& Instance();

    // The price table; the product being bought ("-1" when none) and its row.
    const std::vector<PayProduct>& list_payProduct() const { return PayProduct::PriceTable(); }
    std::string current_productId = "-1";
    std::optional<PayProduct> pp_new;

    void SetIAPStoreAction(GrantAction grant, FailureAction failed, KnownProductCheck known) override;
    void onPay(const std::string& identifier) override;
    void PayBack() override;

    // Queries the paid orders and claims them; during a walk, asks for one more walk after it.
    void Chaxun();
    // The channel SDK's payment message: the query, after which an unpaid running purchase fails.
    void OnPaymentMessage();
    // The helper library's re-issue message for a product: a message is no proof of payment, so it
    // only runs the order query, which grants what the server lists as paid.
    void BuDan(const std::string& identifier);

    // The scene's optional payment panel ("PayPanel"): hidden when a payment has been granted.
    static constexpr std::string_view PayPanelName = "PayPanel";
    // The channel activity's pause, resume and exit calls: the engine's time stops, runs again, and
    // the application quits.
    void onPauseGame();
    void onResumeGame();
    void onExitGame();
    // The channel's own aggregator buttons: they take no payment in this channel, so they do
    // nothing (payments go through onPay).
    void Pay_Ali() {}
    void Pay_wechat() {}

    const PayProduct* GetPPByProductID(std::string_view identifier) const;
    std::int32_t GetPrice(std::string_view identifier) const;

    // Whether a claim walk runs, and whether another one follows it.
    bool IsWalking() const { return _walking; }
    bool IsWalkQueued() const { return _walkAgain; }
    // The orders whose claim was sent and whose grant is not saved yet, as the purchase root holds
    // them.
    std::vector<PayOrder> ClaimingOrders() const;

    // Forgets the running purchase and the walk (a log-out, and tests).
    void Reset();

private:
    // Hears the channel SDK's payment messages.
    ThirdManager();

    void StartWalk();
    void OnQueryAnswered();
    void ClaimNext();
    void OnClaimed(const PayOrder& order);
    void EndWalk(bool failed);
    void Grant(const PayOrder& order);
    void FailPurchase(IAPStorePurchaseFailedError error);
    void StoreClaiming(const std::vector<PayOrder>& orders) const;

    GrantAction _grant;
    FailureAction _failed;
    KnownProductCheck _known;
    // The order of the running purchase, once created; whether its payment message came.
    std::string _currentOrderNo;
    bool _currentOrderGranted = false;
    bool _walking = false;
    bool _walkAgain = false;
    // The walk follows a payment message (of this or the queued walk).
    bool _paymentWalk = false;
    bool _paymentWalkQueued = false;
    std::vector<PayOrder> _snapshot;
    std::size_t _position = 0;
    // Reset() ends every walk and purchase: answers of an earlier generation are dropped.
    std::uint64_t _generation = 0;
    // Counts the purchases: the order answer of one that a later purchase replaced is dropped.
    std::uint64_t _purchases = 0;
};

}  // namespace kor
