/*
 * Relays the in-app store's initialisation and purchases to the offers as two plain events and
 * passes their product look-ups through. It subscribes on construction and unsubscribes once, on
 * whichever comes first: the store's end or its own. From then on look-ups find nothing.
 */
#include "store/IAPOfferStore.h"

namespace kor {

IAPOfferStore::IAPOfferStore(IAPStore& store) : _store(&store) {
    _store->InitializedEvent += Callback<void()>::Bind(this, &IAPOfferStore::OnInitialized);
    _store->PurchaseSuccessEvent += Callback<void(const Purchase&)>::Bind(this, &IAPOfferStore::OnPurchaseSuccess);
    _store->DestroyedEvent += Callback<void()>::Bind(this, &IAPOfferStore::OnStoreDestroyed);
}

IAPOfferStore::~IAPOfferStore() { OnStoreDestroyed(); }

void IAPOfferStore::OnStoreDestroyed() {
    // The null pointer marks the subscriptions as gone, so the destructor does nothing when the
    // store has already announced its end.
    if (_store == nullptr) return;
    _store->InitializedEvent -= Callback<void()>::Bind(this, &IAPOfferStore::OnInitialized);
    _store->PurchaseSuccessEvent -= Callback<void(const Purchase&)>::Bind(this, &IAPOfferStore::OnPurchaseSuccess);
    _store->DestroyedEvent -= Callback<void()>::Bind(this, &IAPOfferStore::OnStoreDestroyed);
    _store = nullptr;
}

const QuenStoreProduct* IAPOfferStore::FindProduct(const Predicate& predicate, bool includeUnavailable) const {
    if (_store == nullptr) return nullptr;
    return _store->FindProduct([&predicate](const QuenStoreProduct& product) { return predicate(product); },
                               includeUnavailable);
}

}  // namespace kor
