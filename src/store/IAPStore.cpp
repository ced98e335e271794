/*
 * Keeps each paid purchase in the save until its grant is confirmed, and turns answers from two
 * sources, the payment orders and the purchasing module, into the same events. A purchase runs
 * from InitiatePurchase out to the payment orders and comes back by product identifier through
 * PayBack or PayFailed; the module's answers enter through ProcessPurchase and the other On
 * methods. Both success paths append to the unconsumed list, write that list to storage and only
 * then announce the purchase. MaskPurchaseAsConsumed ends the cycle by removing the entry and
 * writing the list again. Stored purchases must be loaded before anything can be added, since each
 * write replaces the whole list.
 */
#include "store/IAPStore.h"

#include <algorithm>
#include <utility>

#include "foundation/application/Log.h"
#include "foundation/storage/StorageController.h"

namespace kor {

namespace {
// These keys are part of the save format. After a rename, entries already saved would no longer be
// found under them and would be read with the fallback values of LoadStoredPurchases.
constexpr std::string_view ProductIdentifierKey = "ProductIdentifier";
constexpr std::string_view TransactionIdKey = "TransactionID";
constexpr std::string_view ValidatedKey = "Validated";
}  // namespace

std::string ToString(IAPStoreError error) {
    switch (error) {
        case IAPStoreError::None: return "None";
        case IAPStoreError::ProductsNotLoaded: return "ProductsNotLoaded";
        case IAPStoreError::StoreInitializing: return "StoreInitializing";
        case IAPStoreError::PurchasingUnavailable: return "PurchasingUnavailable";
        case IAPStoreError::NoProductsAvailable: return "NoProductsAvailable";
        case IAPStoreError::AppNotKnown: return "AppNotKnown";
        case IAPStoreError::StoreInitializeFailed: return "StoreInitializeFailed";
    }
    // Reached only by a number that has no enumerator, such as one cast from outside: 7 gives "7".
    // The switch has no default, so a compiler can warn when a new enumerator lacks its name.
    return std::to_string(static_cast<std::int32_t>(error));
}

std::string ToString(IAPStorePurchaseFailedError error) {
    switch (error) {
        case IAPStorePurchaseFailedError::ProductNull: return "ProductNull";
        case IAPStorePurchaseFailedError::StoreLoadingError: return "StoreLoadingError";
        case IAPStorePurchaseFailedError::StoreNull: return "StoreNull";
        case IAPStorePurchaseFailedError::PurchasingUnavailable: return "PurchasingUnavailable";
        case IAPStorePurchaseFailedError::ExistingPurchasePending: return "ExistingPurchasePending";
        case IAPStorePurchaseFailedError::ProductUnavailable: return "ProductUnavailable";
        case IAPStorePurchaseFailedError::SignatureInvalid: return "SignatureInvalid";
        case IAPStorePurchaseFailedError::UserCancelled: return "UserCancelled";
        case IAPStorePurchaseFailedError::PaymentDeclined: return "PaymentDeclined";
        case IAPStorePurchaseFailedError::DuplicateTransaction: return "DuplicateTransaction";
        case IAPStorePurchaseFailedError::Unknown: return "Unknown";
    }
    // As above, a number without a name is returned as digits: 11 gives "11".
    return std::to_string(static_cast<std::int32_t>(error));
}

// Text for logs. A purchase without a product is allowed here: transaction A1 then reads
// "[Purchase: TransactionID=A1, Product=null]".
std::string Purchase::ToString() const {
    return "[Purchase: TransactionID=" + TransactionID + ", Product=" + (Product ? Product->ToString() : "null") + "]";
}

// The catalogue and the storage dictionary are ready before the body runs, and LoadStoredPurchases
// needs both. A null module is replaced at once, so the rest of the class uses _module without a
// check.
IAPStore::IAPStore(RoutineRunner& routineRunner, Catalog::Factory factory, IPaymentOrders* paymentOrders,
                   std::unique_ptr<IPurchasingModule> module)
    : _routineRunner(&routineRunner),
      _paymentOrders(paymentOrders),
      _module(module ? std::move(module) : std::make_unique<NullPurchasingModule>()),
      _catalog(std::make_unique<Catalog>(std::move(factory))),
      _storage(StorageController::PurchaseRoot().GetStorageDict(StorageKey)) {
    // Comes before the payment orders get their actions: a grant arriving earlier would make
    // StorePurchases replace the saved list with one that holds only the new purchase.
    LoadStoredPurchases();
    _loadingError = IAPStoreError::ProductsNotLoaded;
    _routineRunner->StartCoroutine(LoadProducts(false));
    // The three actions capture this store, so they may be called only while it lives; the
    // destructor takes them back.
    if (_paymentOrders)
        _paymentOrders->SetIAPStoreAction(
            [this](const std::string& identifier, const std::string& orderId) { PayBack(identifier, orderId); },
            [this](const std::string& identifier, IAPStorePurchaseFailedError error) { PayFailed(identifier, error); },
            [this](const std::string& identifier) { return FindProduct(identifier) != nullptr; });
}

IAPStore::~IAPStore() {
    // Announced while the members are still intact, so a subscriber can still query the store as
    // it lets go of it.
    DestroyedEvent.Invoke();
    if (_paymentOrders) _paymentOrders->SetIAPStoreAction({}, {}, {});
}

// Runs as a coroutine: the first load and a forced reload wait one frame, any other call goes
// straight on to initialise the module. The module's answer, not the end of this routine, settles
// the loading state.
engine::Routine IAPStore::LoadProducts(bool forceReload) {
    if (_loadingError == IAPStoreError::ProductsNotLoaded || forceReload) {
        _loadingError = IAPStoreError::ProductsNotLoaded;
        // Newer price points would be fetched here; none exist for this build, so the catalogue
        // keeps the default ones, and the wait is the frame such a fetch takes at the least.
        co_yield engine::NextFrame();
    }
    // Set before the module is called, because a module may answer inside Initialize; set
    // afterwards, it would overwrite the result of OnInitialized or OnInitializeFailed.
    _loadingError = IAPStoreError::StoreInitializing;
    std::vector<std::string> identifiers;
    // The predicate accepts every product and the flag includes the unavailable ones, so the
    // module is asked about the whole catalogue.
    for (const QuenStoreProduct* product : _catalog->GetProducts([](const QuenStoreProduct&) { return true; }, true))
        identifiers.push_back(product->Identifier());
    _module->Initialize(identifiers);
}

// Only starts the payment and returns no result; the outcome arrives later through the actions
// registered in the constructor.
void IAPStore::InitiatePurchase(const QuenStoreProduct& product) {
    Log::Error("开始支付:" + product.Identifier());
    if (_paymentOrders) _paymentOrders->onPay(product.Identifier());
}

// Stores first, announces second and tells the payment orders last, so subscribers have handled
// the purchase before the running payment counts as over. An identifier the catalogue does not
// know is logged, and nothing is stored or announced.
void IAPStore::PayBack(const std::string& identifier, const std::string& orderId) {
    const QuenStoreProduct* product = _catalog->FindProduct(identifier);
    if (product == nullptr) {
        Log::Error("Couldn't find StoreProduct for '" + identifier + "' after purchasing was success!");
        return;
    }
    _unconsumedPurchases.push_back(Purchase{product, orderId, true});
    StorePurchases();
    // A copy, because a subscriber may call MaskPurchaseAsConsumed during the event, and erasing
    // the entry would leave a reference into the list dangling.
    const Purchase purchase = _unconsumedPurchases.back();
    PurchaseSuccessEvent.Invoke(purchase);
    if (_paymentOrders) _paymentOrders->PayBack();
}

void IAPStore::PayFailed(const std::string& identifier, IAPStorePurchaseFailedError error) {
    // The product is null when the catalogue does not know the identifier, so subscribers must
    // check it.
    PurchaseFailedEvent.Invoke(_catalog->FindProduct(identifier), error);
}

// Products are compared by address, which works because purchases take their pointer from this
// store's catalogue. One call removes one entry: two grants of the same product with an empty
// order are equal here and need two calls.
void IAPStore::MaskPurchaseAsConsumed(const Purchase& purchase) {
    const auto found = std::find_if(_unconsumedPurchases.begin(), _unconsumedPurchases.end(), [&](const Purchase& p) {
        return p.Product == purchase.Product && p.TransactionID == purchase.TransactionID;
    });
    if (found == _unconsumedPurchases.end()) {
        Log::Error("Cannot mark Purchase of " + (purchase.Product ? purchase.Product->Identifier() : std::string()) +
                   " with TransactionID " + purchase.TransactionID +
                   " as consumed: purchase not found in the unconsumed list!");
        return;
    }
    _unconsumedPurchases.erase(found);
    StorePurchases();
}

void IAPStore::OnInitialized() {
    // Set before the event, so subscribers that ask LoadingError see the finished state.
    _loadingError = IAPStoreError::None;
    Log::Info("IAPStore Initialized successfully.");
    InitializedEvent.Invoke();
}

void IAPStore::OnInitializeFailed(PurchasingInitializationFailure reason) {
    switch (reason) {
        case PurchasingInitializationFailure::PurchasingUnavailable:
            Log::Error("Billing disabled!");
            _loadingError = IAPStoreError::PurchasingUnavailable;
            break;
        case PurchasingInitializationFailure::NoProductsAvailable:
            Log::Error("No products available for purchase!");
            _loadingError = IAPStoreError::NoProductsAvailable;
            break;
        case PurchasingInitializationFailure::AppNotKnown:
            Log::Error("Is your App correctly uploaded on the relevant publisher console?");
            _loadingError = IAPStoreError::AppNotKnown;
            break;
        case PurchasingInitializationFailure::Other:
            Log::Error("Unknown Store Initialization Failure Reason: Other");
            _loadingError = IAPStoreError::StoreInitializeFailed;
            break;
    }
    // The same event as on success: it means that initialising has ended, and subscribers must
    // read LoadingError to learn how.
    InitializedEvent.Invoke();
}

void IAPStore::ProcessPurchase(const std::string& productIdentifier, const std::string& transactionId) {
    const QuenStoreProduct* product = _catalog->FindProduct(productIdentifier);
    if (product == nullptr) {
        Log::Error("Couldn't find StoreProduct for '" + productIdentifier + "' after purchasing was success!");
        return;
    }
    // The transaction alone decides, whatever the product: a transaction that is still waiting for
    // its grant is neither stored nor announced a second time.
    const bool known = std::any_of(_unconsumedPurchases.begin(), _unconsumedPurchases.end(),
                                   [&](const Purchase& p) { return p.TransactionID == transactionId; });
    if (known) return;
    _unconsumedPurchases.push_back(Purchase{product, transactionId, true});
    StorePurchases();
    Log::Info("Purchase of " + productIdentifier + " successfull!");
    // Copied for the same reason as in PayBack: the event may lead to the entry being erased.
    const Purchase purchase = _unconsumedPurchases.back();
    PurchaseSuccessEvent.Invoke(purchase);
}

std::optional<IAPStorePurchaseFailedError> IAPStore::TranslateFailureReason(PurchasingFailureReason reason) {
    switch (reason) {
        case PurchasingFailureReason::PurchasingUnavailable: return IAPStorePurchaseFailedError::PurchasingUnavailable;
        case PurchasingFailureReason::ExistingPurchasePending: return IAPStorePurchaseFailedError::ExistingPurchasePending;
        case PurchasingFailureReason::ProductUnavailable: return IAPStorePurchaseFailedError::ProductUnavailable;
        case PurchasingFailureReason::SignatureInvalid: return IAPStorePurchaseFailedError::SignatureInvalid;
        case PurchasingFailureReason::UserCancelled: return IAPStorePurchaseFailedError::UserCancelled;
        case PurchasingFailureReason::PaymentDeclined: return IAPStorePurchaseFailedError::PaymentDeclined;
        case PurchasingFailureReason::DuplicateTransaction: return IAPStorePurchaseFailedError::DuplicateTransaction;
        case PurchasingFailureReason::Unknown: return IAPStorePurchaseFailedError::Unknown;
        case PurchasingFailureReason::Unmapped: return std::nullopt;
    }
    // Catches a number outside the enumeration, which is treated like Unmapped.
    return std::nullopt;
}

void IAPStore::OnPurchaseFailed(const std::string& productIdentifier, PurchasingFailureReason reason) {
    // A cancellation is the player's own choice and is not logged as an error, but it is still
    // announced below.
    if (reason != PurchasingFailureReason::UserCancelled)
        Log::Error("Failed to purchase " + productIdentifier + ": " + std::to_string(static_cast<int>(reason)));
    std::optional<IAPStorePurchaseFailedError> error = TranslateFailureReason(reason);
    if (!error) {
        Log::Error("Missing Purchase Failure Reason '" + std::to_string(static_cast<int>(reason)) + "' mapping");
        // Subscribers always get a reason: one without a mapping is logged with its number and
        // passed on as Unknown.
        error = IAPStorePurchaseFailedError::Unknown;
    }
    PurchaseFailedEvent.Invoke(_catalog->FindProduct(productIdentifier), *error);
}

void IAPStore::OnPurchaseDeferred(const std::string& productIdentifier) {
    Log::Info("Purchase Deferred " + productIdentifier);
    PurchaseDeferredEvent.Invoke(_catalog->FindProduct(productIdentifier));
}

// Writes the complete list, so additions and removals use the same path. The product needs no null
// check, because the places that add a purchase do so only after finding its product.
void IAPStore::StorePurchases() {
    std::vector<StorageDictionary> stored;
    for (const Purchase& purchase : _unconsumedPurchases) {
        StorageDictionary entry;
        entry.Set(ProductIdentifierKey, purchase.Product->Identifier());
        entry.Set(TransactionIdKey, purchase.TransactionID);
        entry.Set(ValidatedKey, purchase.Validated);
        stored.push_back(entry);
    }
    _storage.Set(UnconsumedPurchasesKey, stored);
}

// Restores the list without announcing anything: it runs in the constructor, before anyone can
// subscribe, so restored purchases are found through UnconsumedPurchases. A missing transaction is
// read as empty, a missing validated flag as true.
void IAPStore::LoadStoredPurchases() {
    if (!_storage.Contains(UnconsumedPurchasesKey)) return;
    for (const StorageDictionary& entry : _storage.GetList<StorageDictionary>(UnconsumedPurchasesKey)) {
        const std::string identifier = entry.Get<std::string>(ProductIdentifierKey, std::string());
        const QuenStoreProduct* product = _catalog->FindProduct(identifier);
        if (product == nullptr) {
            Log::Error("Couldn't find StoreProduct for '" + identifier + "' of a stored purchase!");
            continue;
        }
        _unconsumedPurchases.push_back(
            Purchase{product, entry.Get<std::string>(TransactionIdKey, std::string()), entry.Get<bool>(ValidatedKey, true)});
    }
}

}  // namespace kor
