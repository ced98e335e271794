/*
 * Carries a paid product from the buy request to its grant. InitiatePurchase checks that something
 * can grant the product and passes it to the store, whose events bring the result back. A success
 * shows a popup whose closing runs the grant, while chests are granted at once; purchases the
 * store still holds unconsumed take the same path through TryConsumingPurchases. OnConsumeProduct
 * grants, marks the purchase consumed, saves and only then calls the buyer back. Initialize must
 * come first, and Release or the store's destruction ends the handler's work.
 */
#include "store/PurchaseHandler.h"

#include <memory>
#include <utility>

#include "analytics/Analytics.h"
#include "buildings/cranes/CraneManager.h"
#include "currency/CurrenciesText.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Routine.h"
#include "foundation/application/CriticalProcesses.h"
#include "foundation/application/Log.h"
#include "foundation/routines/WaitForGameTimeSeconds.h"
#include "foundation/storage/StorageController.h"
#include "localization/Localization.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "purchases/QuenStoreProduct.h"
#include "store/IAPStore.h"

namespace kor {

namespace {
// The music stays this low while the purchase jingle plays.
constexpr float JingleMusicVolume = 0.2f;
}  // namespace

// A null consumer is allowed and means that its categories are not sold: CanPurchase then refuses
// them. The crane manager comes by reference, so category Cranes has a consumer in every game.
void PurchaseHandler::Initialize(IAPStore& store, PopupManager& popupManager, CriticalProcesses& criticalProcesses,
                                 GameStats& gameStats, CraneManager& craneManager, const Timing& timing,
                                 IProductConsumer* shopIAPConsumer, IProductConsumer* treasureChestIAPConsumer,
                                 IProductConsumer* landmarkIAPConsumer, IProductConsumer* craneOfferIAPConsumer,
                                 IProductConsumer* flyingStartIAPConsumer) {
    // Lets go of an earlier store while _store still points at it; once the pointer is replaced,
    // the old subscriptions could no longer be removed.
    Release();
    _store = &store;
    _popupManager = &popupManager;
    _criticalProcesses = &criticalProcesses;
    _gameStats = &gameStats;
    _craneManager = &craneManager;
    _timing = &timing;
    _shopConsumer = shopIAPConsumer;
    _treasureChestConsumer = treasureChestIAPConsumer;
    _landmarkConsumer = landmarkIAPConsumer;
    _craneOfferConsumer = craneOfferIAPConsumer;
    _flyingStartConsumer = flyingStartIAPConsumer;
    _released = false;
    _store->PurchaseSuccessEvent.Add(Callback<void(const Purchase&)>::Bind(this, &PurchaseHandler::OnPurchaseSuccess));
    _store->PurchaseFailedEvent.Add(
        Callback<void(const QuenStoreProduct*, IAPStorePurchaseFailedError)>::Bind(this, &PurchaseHandler::OnPurchaseFailed));
    _store->PurchaseDeferredEvent.Add(
        Callback<void(const QuenStoreProduct*)>::Bind(this, &PurchaseHandler::OnPurchaseDeferred));
    _store->DestroyedEvent.Add(Callback<void()>::Bind(this, &PurchaseHandler::OnStoreDestroyed));
    // Comes last because it may show popups and start a wait, which need the managers, the timing
    // and the consumers set above.
    TryConsumingPurchases();
}

IProductConsumer* PurchaseHandler::GetProductConsumer(StoreProductCategory category) const {
    switch (category) {
        case StoreProductCategory::CraneOffer: return _craneOfferConsumer;
        case StoreProductCategory::Chest:
        case StoreProductCategory::ChestOTO: return _treasureChestConsumer;
        case StoreProductCategory::Landmark: return _landmarkConsumer;
        case StoreProductCategory::FlyingStartDeal: return _flyingStartConsumer;
        // Bought cranes are owned for good: the crane manager adds them.
        case StoreProductCategory::Cranes: return _craneManager;
        case StoreProductCategory::Shop:
        case StoreProductCategory::ShopSale: return _shopConsumer;
        // Nothing in the game grants these: selling one would take money for nothing.
        case StoreProductCategory::StarterDeal:
        case StoreProductCategory::Unknown: return nullptr;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // that checks enum switches can point out a newly added category.
    return nullptr;
}

// The null test must stand before CanConsumeProduct. A StarterDeal product, for example, gets no
// consumer and is refused even while it is offered.
bool PurchaseHandler::CanPurchase(const QuenStoreProduct& product) const {
    const IProductConsumer* consumer = GetProductConsumer(product.Category());
    return product.IsOffered() && consumer != nullptr && consumer->CanConsumeProduct(product);
}

// A refusal calls the failure callback before returning and leaves the stored callbacks and the
// critical process as they were. An accepted purchase is answered later, through the store's
// events.
void PurchaseHandler::InitiatePurchase(const QuenStoreProduct& product, Action purchaseCollectedCallback,
                                       Action purchaseFailedCallback) {
    if (_store == nullptr) {
        Log::Error("Purchase of " + product.Identifier() + " before the purchase handler was initialised.");
        if (purchaseFailedCallback) purchaseFailedCallback();
        return;
    }
    if (!CanPurchase(product)) {
        // Refused before an order exists: no payment can be taken for it.
        Log::Error("Product '" + product.Identifier() + "' is not sold: nothing grants category '" +
                   ToString(product.Category()) + "'.");
        if (purchaseFailedCallback) purchaseFailedCallback();
        return;
    }
    // The critical process and both callbacks are in place before the store is asked, so that a
    // result raised within that call already finds them.
    _criticalProcesses->RegisterCriticalProcess(this);
    _purchaseCollectedCallback = std::move(purchaseCollectedCallback);
    _purchaseFailedCallback = std::move(purchaseFailedCallback);
    _store->InitiatePurchase(product);
}

ILocalizedStringPtr PurchaseHandler::StoreLoadingError() const {
    return _store != nullptr ? LoadingErrorText(_store->LoadingError()) : Localization::Literal("");
}

// Gives a text for two loading errors only; any other value, including no error, yields an empty
// text rather than null, so callers can format it without a check.
ILocalizedStringPtr PurchaseHandler::LoadingErrorText(IAPStoreError loadingError) {
    if (loadingError == IAPStoreError::StoreInitializing) return Localization::Key("purchase.failed_internet_connection");
    if (loadingError == IAPStoreError::PurchasingUnavailable)
        return Localization::Key("purchase.failed_purchasing_unavailable");
    return Localization::Literal("");
}

// Grants what the store holds as paid but not consumed. While another popup is showing it puts the
// whole batch off and tries again after ConsumptionRetrytime, as often as needed.
void PurchaseHandler::TryConsumingPurchases() {
    if (_store == nullptr) return;
    _postponed = false;
    // A local list, because granting a chest marks its purchase consumed in the store while the
    // loop below is still running.
    const std::vector<Purchase> purchases = _store->UnconsumedPurchases();
    if (purchases.empty()) return;
    if (_popupManager->IsShowingPopup()) {
        _postponed = true;
        // The lambda captures nothing and takes the handler as a parameter: parameters live in the
        // coroutine's frame, while captures would die with the temporary lambda at the first wait.
        StartCoroutine([](PurchaseHandler* self) -> engine::Routine {
            co_yield WaitForGameTimeSeconds(*self->_timing, ConsumptionRetrytime);
            // The flag drops a retry that is out of date: any later call of TryConsumingPurchases
            // clears it and sets it again only if it has to wait too.
            if (self->_postponed) self->TryConsumingPurchases();
        }(this));
        return;
    }
    for (const Purchase& purchase : purchases) ShowPurchaseSuccessPopup(purchase);
}

// The critical process ends here although the grant may still wait for the popup to close; until
// then the store keeps the purchase as unconsumed.
void PurchaseHandler::OnPurchaseSuccess(const Purchase& purchase) {
    ShowPurchaseSuccessPopup(purchase);
    _criticalProcesses->UnregisterCriticalProcess(this);
}

// Picks the wording by category and leaves the text null where there is none, which the check
// after the switch treats as not grantable.
void PurchaseHandler::ShowPurchaseSuccessPopup(const Purchase& purchase) {
    const QuenStoreProduct& product = *purchase.Product;
    IProductConsumer* consumer = GetProductConsumer(product.Category());
    ILocalizedStringPtr text;
    switch (product.Category()) {
        case StoreProductCategory::Shop:
        case StoreProductCategory::ShopSale:
        case StoreProductCategory::FlyingStartDeal:
            text = Localization::Format(Localization::Key("build_purchase_succeeded_message"),
                                        {CurrenciesText::LocalizedString(product.Currencies())});
            break;
        case StoreProductCategory::CraneOffer:
        case StoreProductCategory::Cranes: {
            const std::int32_t maxBuildCount = _craneManager->MaxBuildCount();
            if (product.CraneCount() == 1)
                text = Localization::Format(Localization::Key("crane_purchased"),
                                            {Localization::Literal(std::to_string(maxBuildCount))});
            else
                text = Localization::Format(
                    Localization::Key("cranes_purchased"),
                    {Localization::Literal(std::to_string(product.CraneCount())),
                     Localization::Literal(std::to_string(product.CraneCount() + maxBuildCount))});
            break;
        }
        case StoreProductCategory::Landmark: text = Localization::Key("tutorial.buildingwarehouse_new_building"); break;
        // Chests skip the shared popup, the jingle and the check below; OnConsumeProduct itself
        // handles a null consumer.
        case StoreProductCategory::Chest:
        case StoreProductCategory::ChestOTO:
            // The chest consumer shows its own opening popup.
            OnConsumeProduct(purchase, consumer);
            return;
        default: break;
    }
    // Asked again although CanPurchase did so before the order: a purchase from
    // TryConsumingPurchases need not have passed that check in this session.
    if (!text || consumer == nullptr || !consumer->CanConsumeProduct(product)) {
        // No success popup without a grant: the purchase waits for a game that can grant it.
        Log::Error("Missing PurchaseSuccessPopup for category '" + ToString(product.Category()) + "' of '" +
                   product.Identifier() + "'");
        return;
    }
    // The close action and the OK button both lead here; whichever closes the popup grants once.
    auto granted = std::make_shared<bool>(false);
    // The purchase is captured by value because the popup closes long after the caller's reference
    // may be gone. Both copies of the action share one flag, so an OK tap that also triggers the
    // close action grants only once.
    const Action grant = [this, purchase, consumer, granted] {
        if (*granted) return;
        *granted = true;
        OnConsumeProduct(purchase, consumer);
    };
    auto request = std::make_shared<GenericPopupRequest>(std::string(SuccessPopupName), false);
    request->SetTexts(Localization::Key("build_purchase_succeeded_title"), text, nullptr)
        .SetDismissable(false, grant)
        .SetGreenOkButton(grant);
    _popupManager->RequestPopup(request);
    // Sound is optional: without an audio manager the popup and its grant work the same. The music
    // is lowered for exactly the length of the clip.
    if (AudioManager::IsAvailable()) {
        AudioManager& audio = *AudioManager::Instance();
        audio.PlayClip(Clip::IAPCompleted);
        audio.SetMusicVolume(JingleMusicVolume, audio.GetClipLength(Clip::IAPCompleted));
    }
}

void PurchaseHandler::OnConsumeProduct(const Purchase& purchase, IProductConsumer* consumer) {
    // A popup closed after the game went: the purchase waits in the save for the next game.
    if (_store == nullptr) return;
    const QuenStoreProduct& product = *purchase.Product;
    // On a refusal the purchase stays unmarked, so the store still holds it for a later
    // TryConsumingPurchases, and the collected callback does not run.
    if (consumer == nullptr || !consumer->ConsumeProduct(product)) {
        Log::Error("Failed to consume '" + product.Identifier() + "'");
        return;
    }
    // Only after the consumer has accepted the product: marking it earlier would lose a paid
    // purchase whose grant then fails.
    _store->MaskPurchaseAsConsumed(purchase);
    // Purchases that are not validated are granted like the others but left out of the statistics.
    if (purchase.Validated) _gameStats->AddNumberOfIAPsPurchased(1);
    ProductConsumedEvent.Invoke(product);
    // One save writes the grant and the purchase's leaving the store.
    StorageController::Save();
    Log::Info("IAP handled, purchases marked as consumed.");
    // Runs after the save, so the buyer's code starts from a stored grant. The callback is moved
    // out and both members are cleared before the call, so it may start another purchase without
    // having its new callbacks wiped.
    if (_purchaseCollectedCallback) {
        Action collected = std::move(_purchaseCollectedCallback);
        _purchaseCollectedCallback = {};
        _purchaseFailedCallback = {};
        collected();
    }
}

// Tells the player why, then the buyer. For StoreLoadingError both the text and the analytics name
// come from the store's own loading error: with PurchasingUnavailable there, the player reads that
// text and analytics gets that name.
void PurchaseHandler::OnPurchaseFailed(const QuenStoreProduct* product, IAPStorePurchaseFailedError error) {
    ILocalizedStringPtr reason;
    switch (error) {
        case IAPStorePurchaseFailedError::StoreLoadingError: reason = StoreLoadingError(); break;
        case IAPStorePurchaseFailedError::PurchasingUnavailable:
            reason = Localization::Key("purchase.failed_purchasing_unavailable");
            break;
        case IAPStorePurchaseFailedError::ExistingPurchasePending:
            reason = Localization::Key("purchase.failed_pending_purchase");
            break;
        case IAPStorePurchaseFailedError::ProductUnavailable:
            reason = Localization::Key("purchase.failed_product_unavailable");
            break;
        case IAPStorePurchaseFailedError::SignatureInvalid:
            reason = Localization::Key("purchase.failed_signature_invalid");
            break;
        case IAPStorePurchaseFailedError::UserCancelled: reason = Localization::Key("purchase.failed_user_cancelled"); break;
        case IAPStorePurchaseFailedError::PaymentDeclined:
            reason = Localization::Key("purchase.failed_payment_declined");
            break;
        default: reason = Localization::Literal(""); break;
    }
    // Without a product there is nothing to name in analytics, but the popup and the failure
    // callback still follow.
    if (product != nullptr) {
        const std::string errorName = error == IAPStorePurchaseFailedError::StoreLoadingError
                                          ? ToString(_store->LoadingError())
                                          : ToString(error);
        Analytics::IAPPaymentCancelled(product->Identifier(), errorName);
    }
    auto request = std::make_shared<GenericPopupRequest>(std::string(FailedPopupName), false);
    request->SetTexts(Localization::Key("purchase.failed_title"),
                      Localization::Format(Localization::Key("purchase.failed_desc"), {reason}), nullptr)
        .SetDismissable(false)
        .SetGreenOkButton();
    _popupManager->RequestPopup(request);
    // As with a collected purchase, both callbacks are cleared before the call: one purchase never
    // reports both outcomes, and the callback may start a new one.
    if (_purchaseFailedCallback) {
        Action failed = std::move(_purchaseFailedCallback);
        _purchaseFailedCallback = {};
        _purchaseCollectedCallback = {};
        failed();
    }
    _criticalProcesses->UnregisterCriticalProcess(this);
}

// A deferred payment is still undecided, so both callbacks stay stored: a later success or failure
// event can answer the buyer. Only the critical process ends.
void PurchaseHandler::OnPurchaseDeferred(const QuenStoreProduct*) {
    _criticalProcesses->UnregisterCriticalProcess(this);
}

// Undoes Initialize and may be called repeatedly, since the flag lets only the first call through.
// Each Remove binds the same object and method as its Add so that the two match.
void PurchaseHandler::Release() {
    if (_released) return;
    _released = true;
    _postponed = false;
    // Ends a waiting retry, which would otherwise wake up and use the handler after it has let go
    // of the store.
    StopAllCoroutines();
    _store->PurchaseSuccessEvent.Remove(Callback<void(const Purchase&)>::Bind(this, &PurchaseHandler::OnPurchaseSuccess));
    _store->PurchaseFailedEvent.Remove(
        Callback<void(const QuenStoreProduct*, IAPStorePurchaseFailedError)>::Bind(this, &PurchaseHandler::OnPurchaseFailed));
    _store->PurchaseDeferredEvent.Remove(
        Callback<void(const QuenStoreProduct*)>::Bind(this, &PurchaseHandler::OnPurchaseDeferred));
    _store->DestroyedEvent.Remove(Callback<void()>::Bind(this, &PurchaseHandler::OnStoreDestroyed));
    _criticalProcesses->UnregisterCriticalProcess(this);
}

// The null store makes InitiatePurchase refuse and TryConsumingPurchases and OnConsumeProduct
// return early, while the released flag keeps a later OnDestroy from unsubscribing through a null
// pointer.
void PurchaseHandler::OnStoreDestroyed() {
    // The model went first (a quit): the game's managers go with it, so nothing is touched any more.
    _released = true;
    _postponed = false;
    StopAllCoroutines();
    _store = nullptr;
}

void PurchaseHandler::OnDestroy() { Release(); }

}  // namespace kor
