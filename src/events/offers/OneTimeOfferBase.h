// A discounted offer that may follow a level-up: a chest sold in the store at a discount, or a
// gold building sold for less gold. The player buys or refuses it; either starts its cooldown.
// Times are trusted UTC seconds (the trusted clock's ticks / 1e7), as the save keeps them.
#pragma once

#include <cstdint>

#include "events/offers/OneTimeOfferBaseProperties.h"
#include "foundation/values/Decimal.h"

namespace kor {

class OneTimeOfferBase {
public:
    explicit OneTimeOfferBase(const OneTimeOfferBaseProperties& properties) : _baseProperties(&properties) {}
    virtual ~OneTimeOfferBase() = default;
    OneTimeOfferBase(const OneTimeOfferBase&) = delete;
    OneTimeOfferBase& operator=(const OneTimeOfferBase&) = delete;

    // The discount as a fraction (0.35 is 35 %).
    virtual float CurrentDiscountPercentage() const = 0;
    virtual void SetCurrentDiscountPercentage(float value) = 0;
    virtual Decimal NormalPrice() const = 0;
    // The player refused the offer.
    virtual void IgnoreOffer() = 0;
    virtual bool CanDealBeOffered(std::int32_t level) = 0;
    // The offer is over (bought or refused): its cooldown starts.
    virtual void OnOfferShown() = 0;

    bool OfferEnabled() const { return _baseProperties->Enabled(); }
    // The ceiling of the exact product normal x (1 - discount), the discount taken as a decimal.
    Decimal GetDiscountedPrice(const Decimal& normal) const;
    Decimal DiscountedPrice() const { return GetDiscountedPrice(NormalPrice()); }

    // The trusted clock in seconds.
    static double Now();

protected:
    const OneTimeOfferBaseProperties* _baseProperties;  // not owned
};

}  // namespace kor
