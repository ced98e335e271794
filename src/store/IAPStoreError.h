// The store's loading state, and why a purchase failed. Both are 32-bit values whose numbers are
// reported to analytics by name.
#pragma once

#include <cstdint>
#include <string>

namespace kor {

enum class IAPStoreError : std::int32_t {
    None = 0,
    ProductsNotLoaded = 1,
    StoreInitializing = 2,
    PurchasingUnavailable = 3,
    NoProductsAvailable = 4,
    AppNotKnown = 5,
    StoreInitializeFailed = 6,
};

enum class IAPStorePurchaseFailedError : std::int32_t {
    ProductNull = 0,
    StoreLoadingError = 1,
    StoreNull = 2,
    PurchasingUnavailable = 3,
    ExistingPurchasePending = 4,
    ProductUnavailable = 5,
    SignatureInvalid = 6,
    UserCancelled = 7,
    PaymentDeclined = 8,
    DuplicateTransaction = 9,
    Unknown = 10,
};

std::string ToString(IAPStoreError error);
std::string ToString(IAPStorePurchaseFailedError error);

}  // namespace kor
