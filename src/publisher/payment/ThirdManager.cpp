/*
 * Two flows share this state. A purchase runs from onPay through the server's order answer to the
 * payment screen. A walk runs from StartWalk through OnQueryAnswered and then alternates
 * ClaimNext, OnClaimed and Grant, one order at a time, until EndWalk. They meet in the current
 * order's number and granted flag, from which EndWalk decides whether the running purchase has
 * failed. Server answers come through callbacks, so each one first checks that its walk or
 * purchase is still the current one.
 */
#include "publisher/payment/ThirdManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/storage/StorageController.h"
#include "publisher/PublisherAnalytics.h"
#include "publisher/SDKManager.h"

namespace kor {

namespace {
constexpr std::string_view OrderIdKey = "id";
constexpr std::string_view GoodsCodeKey = "goodsCode";

bool Lists(const std::vector<PayOrder>& orders, const std::string& id) {
    return std::any_of(orders.begin(), orders.end(), [&](const PayOrder& order) { return order.id == id; });
}
}  // namespace

ThirdManager::ThirdManager() {
    SDKManager::Instance().SetPaymentListener([this] { OnPaymentMessage(); });
}

ThirdManager& ThirdManager::Instance() {
    static ThirdManager instance;
    return instance;
}

// Without a known-product check ClaimNext treats each order as unknown and claims none; without a
// grant action Grant leaves the claiming record in place.
void ThirdManager::SetIAPStoreAction(GrantAction grant, FailureAction failed, KnownProductCheck known) {
    _grant = std::move(grant);
    _failed = std::move(failed);
    _known = std::move(known);
}

const PayProduct* ThirdManager::GetPPByProductID(std::string_view identifier) const {
    // The loop runs to the end, so the last of several rows with one identifier wins; null means
    // no row matches.
    const PayProduct* found = nullptr;
    for (const PayProduct& row : list_payProduct())
        if (row.productId == identifier) found = &row;
    return found;
}

std::int32_t ThirdManager::GetPrice(std::string_view identifier) const {
    const PayProduct* row = GetPPByProductID(identifier);
    return row != nullptr ? row->price : 0;
}

void ThirdManager::onPay(const std::string& identifier) {
    // Set before the checks below, because FailPurchase reports nothing while the product is "-1".
    current_productId = identifier;
    const PayProduct* row = GetPPByProductID(identifier);
    pp_new = row != nullptr ? std::optional<PayProduct>(*row) : std::nullopt;
    _currentOrderNo.clear();
    _currentOrderGranted = false;
    MyGameSever& sever = MyGameSever::Instance();
    if (sever.Recharge != 1) {
        engine::Log::Warning("Payments are closed for this player: no order for " + identifier + ".");
        FailPurchase(IAPStorePurchaseFailedError::PurchasingUnavailable);
        return;
    }
    engine::Log::Error("去支付");
    const std::uint64_t purchase = ++_purchases;
    const std::uint64_t generation = _generation;
    // An answer counts only for the purchase that asked. If purchase 1 is replaced by purchase 2,
    // the first answer compares 1 with 2 and is dropped. A purchase that has ended fails the
    // identifier test, and Reset changes the generation.
    const auto current = [this, purchase, generation, identifier] {
        return purchase == _purchases && generation == _generation && current_productId == identifier;
    };
    sever.CreateOrder(
        identifier,
        [this, current, identifier](int code) {
            if (!current()) return;
            if (code != MyGameSever::CodeSuccess) {
                FailPurchase(IAPStorePurchaseFailedError::Unknown);
                return;
            }
            if (!pp_new) {
                engine::Log::Error("No price for " + identifier + ": no payment screen.");
                FailPurchase(IAPStorePurchaseFailedError::ProductUnavailable);
                return;
            }
            MyGameSever& answered = MyGameSever::Instance();
            // Kept so that Grant and EndWalk can recognise this purchase's order among the paid
            // ones.
            _currentOrderNo = answered.orderNo;
            // The channel's unit, not yuan: a price of 6 is sent as "300000".
            const std::string money = std::to_string(pp_new->price_ZD);
            if (answered.ChannelID == ShowPayChannel)
                SDKManager::Instance().ShowPay(answered.UserID, money, "1", pp_new->productName, pp_new->productName,
                                               answered.orderNo);
            else
                SDKManager::Instance().ShowPay_Bazzar(answered.UserID, money, "1", pp_new->productId,
                                                      pp_new->productName, pp_new->productName, answered.orderNo);
        },
        [this, current] {
            if (current()) FailPurchase(IAPStorePurchaseFailedError::Unknown);
        });
}

// Ends the running purchase without calling the failure action. With "-1" in place, a late order
// answer or the end of a walk finds nothing to fail.
void ThirdManager::PayBack() {
    if (engine::GameObject* panel = engine::GameObject::Find(PayPanelName)) panel->SetActive(false);
    current_productId = "-1";
    pp_new.reset();
    _currentOrderNo.clear();
}

void ThirdManager::onPauseGame() { engine::Time::SetTimeScale(0.0f); }

void ThirdManager::onResumeGame() { engine::Time::SetTimeScale(1.0f); }

void ThirdManager::onExitGame() { engine::Application::Quit(); }

void ThirdManager::BuDan(const std::string& identifier) {
    engine::Log::Info("Re-issued payment for " + identifier + ": querying the paid orders.");
    Chaxun();
}

void ThirdManager::Chaxun() {
    if (_walking) {
        // A flag, not a counter: several requests during one walk lead to a single further walk.
        _walkAgain = true;
        return;
    }
    // A plain query proves nothing about a payment still under way, so EndWalk must not take an
    // unlisted order as declined.
    _paymentWalk = false;
    StartWalk();
}

void ThirdManager::OnPaymentMessage() {
    if (_walking) {
        _walkAgain = true;
        _paymentWalkQueued = true;
        return;
    }
    _paymentWalk = true;
    StartWalk();
}

void ThirdManager::StartWalk() {
    _walking = true;
    const std::uint64_t generation = _generation;
    MyGameSever::Instance().SelectOrder(
        [this, generation](int code) {
            if (generation != _generation) return;
            if (code == MyGameSever::CodeSuccess)
                OnQueryAnswered();
            else
                EndWalk(true);
        },
        [this, generation] {
            if (generation == _generation) EndWalk(true);
        });
}

// With records 7 and 8 and a paid list of 8 and 9, order 7 is granted here, while 8 and 9 go
// through ClaimNext. The loop runs over a copy of the records, so Grant can rewrite the stored
// list meanwhile. A record whose goods code is unknown stays stored.
void ThirdManager::OnQueryAnswered() {
    _snapshot = MyGameSever::Instance().payOrders;
    _position = 0;
    // An order whose claim was sent by an earlier walk (or process) and that the server no longer
    // lists as paid was claimed: its grant was lost with that walk and is made now.
    for (const PayOrder& claiming : ClaimingOrders())
        if (!Lists(_snapshot, claiming.id) && _known && _known(claiming.goodsCode)) Grant(claiming);
    ClaimNext();
}

// The loop only skips unknown orders. For a known one it sends the claim and returns; OnClaimed
// then moves the position on and calls it again, so two claims are never under way in one walk.
void ThirdManager::ClaimNext() {
    while (_position < _snapshot.size()) {
        const PayOrder order = _snapshot[_position];
        if (!_known || !_known(order.goodsCode)) {
            engine::Log::Error("Paid order " + order.id + " is for '" + order.goodsCode +
                               "', which the store does not sell: it stays at the server unclaimed.");
            ++_position;
            continue;
        }
        // On disk before the claim leaves: a process that ends before the grant is saved finds it.
        std::vector<PayOrder> claiming = ClaimingOrders();
        // The record may be left from a walk whose claim failed, and is not added twice.
        if (!Lists(claiming, order.id)) claiming.push_back(order);
        StoreClaiming(claiming);
        StorageController::Save();
        const std::uint64_t generation = _generation;
        // On failure the record stays, since the claim may still have reached the server. The next
        // query settles it: an order still listed is claimed again, one no longer listed is
        // granted by OnQueryAnswered.
        MyGameSever::Instance().GetRewards(
            order.id,
            [this, generation, order](int code) {
                if (generation != _generation) return;
                if (code == MyGameSever::CodeSuccess)
                    OnClaimed(order);
                else
                    EndWalk(true);
            },
            [this, generation] {
                if (generation == _generation) EndWalk(true);
            });
        return;
    }
    EndWalk(false);
}

void ThirdManager::OnClaimed(const PayOrder& order) {
    Grant(order);
    ++_position;
    ClaimNext();
}

void ThirdManager::Grant(const PayOrder& order) {
    if (!_grant) {
        // Nothing can keep the grant: the record stays for a later walk.
        engine::Log::Error("Order " + order.id + " claimed while no store exists; it is granted later.");
        return;
    }
    // Compared before the grant action runs, because PayBack and Reset clear the order number. The
    // flag keeps EndWalk from reporting this purchase as declined.
    if (order.id == _currentOrderNo) _currentOrderGranted = true;
    std::vector<PayOrder> claiming = ClaimingOrders();
    std::erase_if(claiming, [&](const PayOrder& entry) { return entry.id == order.id; });
    StoreClaiming(claiming);
    // The store keeps the purchase in the purchase root; this save writes it with the record gone.
    _grant(order.goodsCode, order.id);
    // The amount is in hundredths of a yuan, so a price of 6 is reported as 600; it is widened to
    // 64 bits before the multiplication. Goods without a price row are reported as 0.
    PublisherAnalytics::OnChargeSuccess(
        {order.id, order.goodsCode, static_cast<std::int64_t>(GetPrice(order.goodsCode)) * 100,
         std::string(ChargeCurrency), std::string()});
    StorageController::Save();
    MyGameSever::Instance().ShangChuanCunDang();
}

// A failed query or claim fails the running purchase whichever call started the walk. After a
// complete walk the purchase is declined only if a payment message started it, no further walk is
// queued, and the created order was not granted. If the message arrives during a plain query, that
// walk gives no verdict and the queued one does.
void ThirdManager::EndWalk(bool failed) {
    _walking = false;
    if (failed) {
        FailPurchase(IAPStorePurchaseFailedError::Unknown);
    } else if (_paymentWalk && !_walkAgain && current_productId != "-1" && !_currentOrderNo.empty() &&
               !_currentOrderGranted) {
        // The payment was answered, and the server does not list the order as paid.
        FailPurchase(IAPStorePurchaseFailedError::PaymentDeclined);
    }
    _paymentWalk = false;
    if (_walkAgain) {
        // The queued flags are taken over and cleared before StartWalk, so that requests made
        // during the new walk are counted afresh.
        _walkAgain = false;
        _paymentWalk = _paymentWalkQueued;
        _paymentWalkQueued = false;
        StartWalk();
    }
}

void ThirdManager::FailPurchase(IAPStorePurchaseFailedError error) {
    // Makes a purchase fail at most once, and lets walks without a purchase end silently.
    if (current_productId == "-1") return;
    // The identifier is copied and the state cleared before the callback, so a new purchase
    // started from inside it is not wiped afterwards.
    const std::string identifier = current_productId;
    current_productId = "-1";
    pp_new.reset();
    _currentOrderNo.clear();
    _currentOrderGranted = false;
    if (_failed) _failed(identifier, error);
}

std::vector<PayOrder> ThirdManager::ClaimingOrders() const {
    std::vector<PayOrder> orders;
    const StorageDictionary storage = StorageController::PurchaseRoot().GetStorageDict(StorageKey);
    // No entry means no claims are pending.
    if (!storage.Contains(ClaimingOrdersKey)) return orders;
    for (const StorageDictionary& entry : storage.GetList<StorageDictionary>(ClaimingOrdersKey))
        orders.push_back({entry.Get<std::string>(OrderIdKey, std::string()), entry.Get<std::string>(GoodsCodeKey, std::string())});
    return orders;
}

// Replaces the whole stored list. It does not save by itself: ClaimNext and Grant call
// StorageController::Save afterwards.
void ThirdManager::StoreClaiming(const std::vector<PayOrder>& orders) const {
    std::vector<StorageDictionary> stored;
    for (const PayOrder& order : orders) {
        StorageDictionary entry;
        entry.Set(OrderIdKey, order.id);
        entry.Set(GoodsCodeKey, order.goodsCode);
        stored.push_back(entry);
    }
    StorageController::PurchaseRoot().GetStorageDict(StorageKey).Set(ClaimingOrdersKey, stored);
}

void ThirdManager::Reset() {
    // Requests already sent are not cancelled; the new generation makes their answers be ignored.
    // The stored claiming records and the store's actions are kept, so a claim cut off here is
    // settled by the next walk.
    ++_generation;
    current_productId = "-1";
    pp_new.reset();
    _currentOrderNo.clear();
    _currentOrderGranted = false;
    _walking = false;
    _walkAgain = false;
    _paymentWalk = false;
    _paymentWalkQueued = false;
    _snapshot.clear();
    _position = 0;
}

}  // namespace kor
