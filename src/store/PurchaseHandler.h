// The game scene's purchase flow: popups start purchases through it; it marks a running purchase as
// a critical process, hears the store's purchase events, shows the purchase-success and
// purchase-failed popups, and grants every paid product through the consumer of the product's
// category. Only after a consumer has granted a product does it mark the purchase consumed, count it
// and save, so the grant and the purchase's leaving the store are written by one save.
//
// Purchases paid while no game scene runs (at the welcome screen, or in an earlier run) wait in the
// store and are shown when the handler starts; while popups show, 60 s of game time later.
//
// A product whose category no consumer grants (the starter deals, whose feature is not in the game)
// is refused before any order is made.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "localization/ILocalizedString.h"
#include "purchases/IProductConsumer.h"
#include "purchases/StoreProductCategory.h"
#include "store/IAPStoreError.h"
#include "store/Purchase.h"

namespace kor {

class CraneManager;
class CriticalProcesses;
class GameStats;
class IAPStore;
class PopupManager;
class QuenStoreProduct;
class Timing;

class PurchaseHandler final : public engine::Component {
public:
    using Action = Callback<void()>;

    // Seconds of game time a grant waits while popups show.
    static constexpr double ConsumptionRetrytime = 60;
    static constexpr std::string_view SuccessPopupName = "purchase_consumed";
    static constexpr std::string_view FailedPopupName = "purchase_failed";

    // Everything is not owned and outlives the handler (the game's managers and the process's store).
    // Any consumer may be null: its category is then not sold. Subscribes to the store and offers the
    // purchases that wait in it.
    void Initialize(IAPStore& store, PopupManager& popupManager, CriticalProcesses& criticalProcesses,
                    GameStats& gameStats, CraneManager& craneManager, const Timing& timing,
                    IProductConsumer* shopIAPConsumer, IProductConsumer* treasureChestIAPConsumer,
                    IProductConsumer* landmarkIAPConsumer, IProductConsumer* craneOfferIAPConsumer,
                    IProductConsumer* flyingStartIAPConsumer);

    // Starts a purchase (either callback may be empty). The collected callback runs once the product
    // was granted; the failed callback when the purchase fails. Exactly one of them runs for each
    // purchase that is answered; a purchase a later one replaces hears nothing more.
    void InitiatePurchase(const QuenStoreProduct& product, Action purchaseCollectedCallback,
                          Action purchaseFailedCallback);

    // The store the handler sells from (null before Initialize, and once the store went).
    IAPStore* Store() const { return _store; }

    // Whether the product can be sold: it is available and its category's consumer can grant it now.
    bool CanPurchase(const QuenStoreProduct& product) const;

    // The text explaining the store's loading state (empty when there is nothing to say).
    ILocalizedStringPtr StoreLoadingError() const;
    // The same for a loading state.
    static ILocalizedStringPtr LoadingErrorText(IAPStoreError loadingError);

    // The consumer of a category; null when none grants it.
    IProductConsumer* GetProductConsumer(StoreProductCategory category) const;

    Event<void(const QuenStoreProduct& product)> ProductConsumedEvent;

    // The store's events.
    void OnPurchaseSuccess(const Purchase& purchase);
    void OnPurchaseFailed(const QuenStoreProduct* product, IAPStorePurchaseFailedError error);
    void OnPurchaseDeferred(const QuenStoreProduct* product);

    // Offers the store's waiting purchases now, or 60 s of game time later while a popup shows.
    void TryConsumingPurchases();
    // Whether TryConsumingPurchases is postponed.
    bool IsConsumptionPostponed() const { return _postponed; }

    void OnDestroy() override;

private:
    void ShowPurchaseSuccessPopup(const Purchase& purchase);
    void OnConsumeProduct(const Purchase& purchase, IProductConsumer* consumer);
    void Release();
    void OnStoreDestroyed();

    IAPStore* _store = nullptr;                        // not owned
    PopupManager* _popupManager = nullptr;             // not owned
    CriticalProcesses* _criticalProcesses = nullptr;   // not owned
    GameStats* _gameStats = nullptr;                   // not owned
    CraneManager* _craneManager = nullptr;             // not owned
    const Timing* _timing = nullptr;                   // not owned
    IProductConsumer* _shopConsumer = nullptr;         // not owned
    IProductConsumer* _treasureChestConsumer = nullptr;
    IProductConsumer* _landmarkConsumer = nullptr;
    IProductConsumer* _craneOfferConsumer = nullptr;
    IProductConsumer* _flyingStartConsumer = nullptr;
    Action _purchaseCollectedCallback;
    Action _purchaseFailedCallback;
    bool _postponed = false;
    double _retryAt = 0;
    bool _released = true;
};

}  // namespace kor
