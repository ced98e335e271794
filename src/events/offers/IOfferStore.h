// What the offers read of the in-app store: its products, looked up each time they are needed, and
// word when the catalogue has been (re)loaded, so an offer that found no product before looks again.
// The store lies above the offers; the composition root hands them an adapter over it.
#pragma once

#include <functional>

#include "foundation/messaging/Event.h"

namespace kor {

class QuenStoreProduct;

class IOfferStore {
public:
    using Predicate = std::function<bool(const QuenStoreProduct&)>;

    virtual ~IOfferStore() = default;
    // The first (cheapest) product that satisfies the predicate, among the available ones unless
    // asked; null when there is none.
    virtual const QuenStoreProduct* FindProduct(const Predicate& predicate, bool includeUnavailable) const = 0;
    // Raised when the catalogue is ready after a load.
    virtual Event<void()>& CatalogueReadyEvent() = 0;
    // Raised after every purchase paid in the store, whatever its product.
    virtual Event<void()>& PurchaseSucceededEvent() = 0;
};

}  // namespace kor
