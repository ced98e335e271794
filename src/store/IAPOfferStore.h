// The offers' view of the in-app store: product look-ups in its catalogue, its initialisation as
// the catalogue being ready, and its paid purchases. Built by the game's composition root over the
// store of the server services, which outlives the game.
#pragma once

#include "events/offers/IOfferStore.h"
#include "store/IAPStore.h"

namespace kor {

class IAPOfferStore final : public IOfferStore {
public:
    explicit IAPOfferStore(IAPStore& store);
    ~IAPOfferStore() override;
    IAPOfferStore(const IAPOfferStore&) = delete;
    IAPOfferStore& operator=(const IAPOfferStore&) = delete;

    const QuenStoreProduct* FindProduct(const Predicate& predicate, bool includeUnavailable) const override;
    Event<void()>& CatalogueReadyEvent() override { return _ready; }
    Event<void()>& PurchaseSucceededEvent() override { return _purchased; }

private:
    void OnInitialized() { _ready.Invoke(); }
    void OnPurchaseSuccess(const Purchase&) { _purchased.Invoke(); }
    void OnStoreDestroyed();

    IAPStore* _store;  // not owned; null once the store went
    Event<void()> _ready;
    Event<void()> _purchased;
};

}  // namespace kor
