/*
 * Ties a crane offer to a store product found by name: the crane count comes from that product,
 * and the routine starts only if the store has it.
 */
#include "events/offers/CraneOfferIAP.h"

#include "foundation/application/Log.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {

CraneOfferIAP::CraneOfferIAP(const CraneOfferIAPProperties& properties, const IOfferStore& store,
                             const StorageDictionary& stored, RoutineRunner& routineRunner, StartAction start,
                             EndAction end)
    : CraneOffer(stored, routineRunner, std::move(start), std::move(end)), _properties(&properties), _store(&store) {}

CraneOfferIAP::CraneOfferIAP(const CraneOfferIAPProperties& properties, const IOfferStore& store, DateTime start,
                             DateTime end, RoutineRunner& routineRunner, StartAction startAction, EndAction endAction)
    : CraneOffer(start, end, routineRunner, std::move(startAction), std::move(endAction)),
      _properties(&properties),
      _store(&store) {}

const QuenStoreProduct* CraneOfferIAP::Product() const {
    const std::string& name = _properties->IAP();
    return _store->FindProduct(
        [&name](const QuenStoreProduct& product) {
            // Both must match: a product of another category with the same name is passed over.
            return product.Category() == StoreProductCategory::CraneOffer && product.GameProductName() == name;
        },
        false);
}

std::int32_t CraneOfferIAP::Cranes() const {
    const QuenStoreProduct* product = Product();
    return product == nullptr ? 0 : product->CraneCount();
}

void CraneOfferIAP::StartRoutine() {
    if (Product() == nullptr) {
        Log::Error("Crane offer IAP could not find '" + _properties->IAP() + "' IAP.");
        // The end action moves this offer out of the manager's active slot, so the manager must
        // store the offer there before it calls StartRoutine. The start action does not run on
        // this path.
        EndOffer();
        return;
    }
    CraneOffer::StartRoutine();
}

}  // namespace kor
