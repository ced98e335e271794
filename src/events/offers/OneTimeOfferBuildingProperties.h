// The one-time offer of a building at a discount (configuration object "oneTimeOfferBuilding").
#pragma once

#include <cstdint>
#include <string>

#include "events/offers/OneTimeOfferBaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

// The level, cooldown and switch come from the base class, which reads them under the same base
// key as the fields here.
class OneTimeOfferBuildingProperties : public OneTimeOfferBaseProperties {
public:
    // Also the key in the class annotation below, so the balance tool and the code share one
    // spelling.
    static constexpr const char* BaseKeyName = "oneTimeOfferBuilding";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyClassExtensionAttribute<OneTimeOfferBaseProperties>{},
        BalancePropertyAttribute{.Key = "initialDiscount", .ParseType = PropertyParseType::Single},
        BalancePropertyAttribute{.Key = "discountIncrement", .ParseType = PropertyParseType::Single},
        BalancePropertyAttribute{.Key = "discountDecrement", .ParseType = PropertyParseType::Single},
        BalancePropertyAttribute{.Key = "minimumDiscount", .ParseType = PropertyParseType::Single},
        BalancePropertyAttribute{.Key = "maximumDiscount", .ParseType = PropertyParseType::Single},
        BalancePropertyAttribute{.Key = "expirationSeconds", .ParseType = PropertyParseType::Int32},
    };

    // The base key arrives as a parameter; the constructor does not fall back to BaseKeyName.
    OneTimeOfferBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Fractions of the price (0.35 is 35 %).
    float InitialDiscount() const { return _initialDiscount; }
    // Default 0.05, which is five percentage points.
    float DiscountIncrement() const { return _discountIncrement; }
    // Default 0.05, held as a positive amount like the increment.
    float DiscountDecrement() const { return _discountDecrement; }
    // Default 0.25.
    float MinimumDiscount() const { return _minimumDiscount; }
    // Default 0.75.
    float MaximumDiscount() const { return _maximumDiscount; }
    // Default 259200.
    std::int32_t ExpirationSeconds() const { return _expirationSeconds; }

private:
    // The fields are initialised in the order declared here, after the base class, so keep the
    // constructor's list in step when adding one.
    float _initialDiscount;
    float _discountIncrement;
    float _discountDecrement;
    float _minimumDiscount;
    float _maximumDiscount;
    // In seconds; the default equals three days.
    std::int32_t _expirationSeconds;
};

}  // namespace kor
