// A crane offer sold as a store product (category CraneOffer, game product name from "iap"); the
// crane offer manager grants the product when it is paid.
#pragma once

#include "events/offers/CraneOffer.h"
#include "events/offers/CraneOfferIAPProperties.h"
#include "events/offers/IOfferStore.h"

namespace kor {

class CraneOfferIAP final : public CraneOffer {
public:
    // The properties and the store are not owned and outlive the offer.
    CraneOfferIAP(const CraneOfferIAPProperties& properties, const IOfferStore& store, const StorageDictionary& stored,
                  RoutineRunner& routineRunner, StartAction start, EndAction end);
    CraneOfferIAP(const CraneOfferIAPProperties& properties, const IOfferStore& store, DateTime start, DateTime end,
                  RoutineRunner& routineRunner, StartAction startAction, EndAction endAction);

    const CraneOfferIAPProperties& Properties() const { return *_properties; }
    // The available product sold; looked up at every call, so a catalogue loaded later is seen.
    const QuenStoreProduct* Product() const;
    // The product's crane count; 0 without product.
    std::int32_t Cranes() const override;
    // Without its product the offer ends at once.
    void StartRoutine() override;

private:
    const CraneOfferIAPProperties* _properties;  // not owned
    const IOfferStore* _store;                   // not owned
};

}  // namespace kor
