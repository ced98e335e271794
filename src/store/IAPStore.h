// The game's store of purchasable products and of the purchases paid but not granted yet. It owns the
// product catalogue, answers product queries, starts purchases through the payment orders and turns
// each paid order into a Purchase that it announces with PurchaseSuccessEvent; the purchase handler
// grants it and then asks the store to mark it consumed.
//
// The unconsumed purchases are kept in the purchase root of the save (not only in memory): the
// payment orders claim an order at the publisher's server before they hand it over, so a purchase
// lost with the process would never be delivered again. A purchase leaves the stored list in the same
// save that writes its grant.
//
// The engine's purchasing module is an interface with a null module here, which never answers: the
// store stays StoreInitializing, and its listener operations are reached only from tests. Created by
// the game server for the whole process; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "purchases/IAPCatalog.h"
#include "purchases/QuenStoreProduct.h"
#include "store/IAPStoreError.h"
#include "store/IPaymentOrders.h"
#include "store/IPurchasingModule.h"
#include "store/Purchase.h"

namespace kor {

class IAPStore {
public:
    using Catalog = IAPCatalog<QuenStoreProduct>;
    using Predicate = Catalog::Predicate;

    // The purchase-root entry of the unconsumed purchases.
    static constexpr std::string_view StorageKey = "IAPStorePurchases";
    static constexpr std::string_view UnconsumedPurchasesKey = "UnconsumedPurchases";

    // `routineRunner` (not owned; outlives the store) runs the loading; `paymentOrders` (not owned;
    // may be null: purchases then create nothing) is where purchases are paid; `module` is the
    // engine's purchasing module (null: the null module).
    IAPStore(RoutineRunner& routineRunner, Catalog::Factory factory, IPaymentOrders* paymentOrders,
             std::unique_ptr<IPurchasingModule> module = {});
    ~IAPStore();
    IAPStore(const IAPStore&) = delete;
    IAPStore& operator=(const IAPStore&) = delete;

    std::vector<QuenStoreProduct*> Products() const { return _catalog->AvailableProducts(); }
    QuenStoreProduct* FindProduct(std::string_view identifier) const { return _catalog->FindProduct(identifier); }
    QuenStoreProduct* FindProduct(const Predicate& predicate, bool includeUnavailable) const {
        return _catalog->FindProduct(predicate, includeUnavailable);
    }
    std::vector<QuenStoreProduct*> GetProducts(const Predicate& predicate, bool includeUnavailable) const {
        return _catalog->GetProducts(predicate, includeUnavailable);
    }
    Catalog& Catalogue() { return *_catalog; }

    // A copy, in the order of arrival.
    std::vector<Purchase> UnconsumedPurchases() const { return _unconsumedPurchases; }
    IAPStoreError LoadingError() const { return _loadingError; }

    engine::Routine LoadProducts(bool forceReload);

    // Starts paying for the product through the payment orders.
    void InitiatePurchase(const QuenStoreProduct& product);
    // The grant of a paid product; `orderId` is the publisher's order (empty: a grant without one).
    // The purchase is stored before it is announced.
    void PayBack(const std::string& identifier, const std::string& orderId = {});
    // The running purchase of the product ended without a grant.
    void PayFailed(const std::string& identifier, IAPStorePurchaseFailedError error);
    // Removes a granted purchase (the same product and transaction) from the unconsumed purchases,
    // in memory and in the purchase root; the caller's save writes it together with the grant.
    void MaskPurchaseAsConsumed(const Purchase& purchase);

    // Listener operations of the purchasing module.
    void OnInitialized();
    void OnInitializeFailed(PurchasingInitializationFailure reason);
    void ProcessPurchase(const std::string& productIdentifier, const std::string& transactionId);
    void OnPurchaseFailed(const std::string& productIdentifier, PurchasingFailureReason reason);
    void OnPurchaseDeferred(const std::string& productIdentifier);

    Event<void()> InitializedEvent;
    Event<void(const Purchase& purchase)> PurchaseSuccessEvent;
    Event<void(const QuenStoreProduct* product, IAPStorePurchaseFailedError error)> PurchaseFailedEvent;
    Event<void(const QuenStoreProduct* product)> PurchaseDeferredEvent;
    // The store is going (with the model): its subscribers drop their reference.
    Event<void()> DestroyedEvent;

    // The module's failure reason as the store names it; nullopt for a reason it does not know.
    static std::optional<IAPStorePurchaseFailedError> TranslateFailureReason(PurchasingFailureReason reason);

private:
    void StorePurchases();
    void LoadStoredPurchases();

    RoutineRunner* _routineRunner;    // not owned
    IPaymentOrders* _paymentOrders;   // not owned; may be null
    std::unique_ptr<IPurchasingModule> _module;
    std::unique_ptr<Catalog> _catalog;
    StorageDictionary _storage;
    std::vector<Purchase> _unconsumedPurchases;
    IAPStoreError _loadingError = IAPStoreError::ProductsNotLoaded;
};

}  // namespace kor
