/*
 * Adds the discount range, its steps and an expiry to the shared one-time offer settings.
 */
#include "events/offers/OneTimeOfferBuildingProperties.h"

#include <utility>

namespace kor {

// By default the start, 0.35, lies two steps of 0.05 above the minimum and eight below the
// maximum.
OneTimeOfferBuildingProperties::OneTimeOfferBuildingProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : OneTimeOfferBaseProperties(propsDict, std::move(baseKey)),
      _initialDiscount(GetProperty("initialDiscount", 0.35f)),
      _discountIncrement(GetProperty("discountIncrement", 0.05f)),
      _discountDecrement(GetProperty("discountDecrement", 0.05f)),
      _minimumDiscount(GetProperty("minimumDiscount", 0.25f)),
      _maximumDiscount(GetProperty("maximumDiscount", 0.75f)),
      _expirationSeconds(GetProperty<std::int32_t>("expirationSeconds", 259200)) {}

}  // namespace kor
