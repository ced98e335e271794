// The payment flow the store pays through (the publisher's payment orders, a layer above the store,
// connected by the composition root). It grants every paid order through the grant operation the
// store registers, and tells the store when the running purchase failed.
#pragma once

#include <string>

#include "foundation/messaging/Callback.h"
#include "store/IAPStoreError.h"

namespace kor {

class IPaymentOrders {
public:
    // A paid product: its identifier and the order it was claimed from (empty without an order).
    using GrantAction = Callback<void(const std::string& productIdentifier, const std::string& orderId)>;
    // The running purchase of that product ended without a grant.
    using FailureAction = Callback<void(const std::string& productIdentifier, IAPStorePurchaseFailedError error)>;

    // Whether the store knows a product identifier: an order for any other is left unclaimed.
    using KnownProductCheck = Callback<bool(const std::string& productIdentifier)>;

    virtual ~IPaymentOrders() = default;

    // Registers the store's grant, failure and product check (all empty: the store is gone).
    virtual void SetIAPStoreAction(GrantAction grant, FailureAction failed, KnownProductCheck known) = 0;
    // Starts paying for a product.
    virtual void onPay(const std::string& productIdentifier) = 0;
    // A grant reached the store: the running purchase is over.
    virtual void PayBack() = 0;
};

}  // namespace kor
