/*
 * Binds a crane offer to its configured cranes and price and pays out a purchase; the time window
 * and the routine stay with the base class.
 */
#include "events/offers/CraneOfferCurrency.h"

#include "buildings/cranes/CraneManager.h"

namespace kor {

CraneOfferCurrency::CraneOfferCurrency(const CraneOfferCurrencyProperties& properties, CraneManager& craneManager,
                                       const StorageDictionary& stored, RoutineRunner& routineRunner, StartAction start,
                                       EndAction end)
    : CraneOffer(stored, routineRunner, std::move(start), std::move(end)),
      _properties(&properties),
      _craneManager(&craneManager) {}

CraneOfferCurrency::CraneOfferCurrency(const CraneOfferCurrencyProperties& properties, CraneManager& craneManager,
                                       DateTime start, DateTime end, RoutineRunner& routineRunner,
                                       StartAction startAction, EndAction endAction)
    : CraneOffer(start, end, routineRunner, std::move(startAction), std::move(endAction)),
      _properties(&properties),
      _craneManager(&craneManager) {}

void CraneOfferCurrency::RewardOffer() {
    // Granting comes first because EndOffer lets the manager drop this object. When the window has
    // just closed but the routine has not noticed yet, the cranes are still granted and the
    // routine announces the end.
    _craneManager->AddCranes(Cranes());
    if (IsActive()) EndOffer();
}

}  // namespace kor
