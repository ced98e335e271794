// The engine's in-app purchasing module as the store drives it: initialised with the product
// identifiers, it answers through the store's listener operations. This build has no platform
// purchasing service; NullPurchasingModule is the module then, and it never answers.
#pragma once

#include <string>
#include <vector>

namespace kor {

enum class PurchasingInitializationFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown, Other };

enum class PurchasingFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
    // A reason the store's table does not know (a newer module's).
    Unmapped,
};

class IPurchasingModule {
public:
    virtual ~IPurchasingModule() = default;
    virtual void Initialize(const std::vector<std::string>& productIdentifiers) = 0;
};

class NullPurchasingModule final : public IPurchasingModule {
public:
    void Initialize(const std::vector<std::string>&) override {}
};

}  // namespace kor
