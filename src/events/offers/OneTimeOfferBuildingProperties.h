// The one-time offer of a building at a discount (configuration object "oneTimeOfferBuilding").
#pragma once

#include <cstdint>
#include <string>

#include "events/offers/OneTimeOfferBaseProperties.h"

namespace kor {

class OneTimeOfferBuildingProperties : public OneTimeOfferBaseProperties {
public:
    static constexpr const char* BaseKeyName = "oneTimeOfferBuilding";

    OneTimeOfferBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Fractions of the price (0.35 is 35 %).
    float InitialDiscount() const { return _initialDiscount; }
    float DiscountIncrement() const { return _discountIncrement; }
    float DiscountDecrement() const { return _discountDecrement; }
    float MinimumDiscount() const { return _minimumDiscount; }
    float MaximumDiscount() const { return _maximumDiscount; }
    // Default 259200.
    std::int32_t ExpirationSeconds() const { return _expirationSeconds; }

private:
    float _initialDiscount;
    float _discountIncrement;
    float _discountDecrement;
    float _minimumDiscount;
    float _maximumDiscount;
    std::int32_t _expirationSeconds;
};

}  // namespace kor
