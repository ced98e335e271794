// A crane offer sold for currencies: its cranes and price come from its configuration object.
#pragma once

#include "events/offers/CraneOffer.h"
#include "events/offers/CraneOfferCurrencyProperties.h"

namespace kor {

class CraneManager;

class CraneOfferCurrency final : public CraneOffer {
public:
    // The properties and the crane manager are not owned and outlive the offer.
    CraneOfferCurrency(const CraneOfferCurrencyProperties& properties, CraneManager& craneManager,
                       const StorageDictionary& stored, RoutineRunner& routineRunner, StartAction start, EndAction end);
    CraneOfferCurrency(const CraneOfferCurrencyProperties& properties, CraneManager& craneManager, DateTime start,
                       DateTime end, RoutineRunner& routineRunner, StartAction startAction, EndAction endAction);

    const CraneOfferCurrencyProperties& Properties() const { return *_properties; }
    const Currencies& Price() const { return _properties->Price(); }
    std::int32_t Cranes() const override { return _properties->Cranes(); }
    // Grants the cranes (the price is paid by the caller), then ends the offer when it runs. The
    // offer may be gone when this returns.
    void RewardOffer();

private:
    const CraneOfferCurrencyProperties* _properties;  // not owned
    CraneManager* _craneManager;                      // not owned
};

}  // namespace kor
