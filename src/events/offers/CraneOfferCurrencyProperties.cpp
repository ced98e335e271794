/*
 * Reads a crane offer's crane count and currency price once, at construction, falling back to 0
 * and an empty price.
 */
#include "events/offers/CraneOfferCurrencyProperties.h"

#include <utility>

namespace kor {

CraneOfferCurrencyProperties::CraneOfferCurrencyProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _cranes(GetProperty<std::int32_t>("cranes", 0)),
      _price(GetProperty("price", Currencies())) {}

}  // namespace kor
