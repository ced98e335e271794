/*
 * Rounds discounted prices up to whole units (99 at 0.35 off is 64.35, so 65) and converts clock
 * ticks to seconds.
 */
#include "events/offers/OneTimeOfferBase.h"

#include "foundation/time/AntiCheatDateTime.h"

namespace kor {

Decimal OneTimeOfferBase::GetDiscountedPrice(const Decimal& normal) const {
    return Decimal::Ceiling(normal * (Decimal::One - Decimal::FromFloat(CurrentDiscountPercentage())));
}

double OneTimeOfferBase::Now() { return static_cast<double>(AntiCheatDateTime::UtcNow().Ticks()) * 1e-7; }

}  // namespace kor
