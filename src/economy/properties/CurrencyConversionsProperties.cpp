/*
 * Reads the feature's level and switch from its dictionary and takes the list of conversions by
 * move. The list holds plain pointers, so destroying this object frees no conversion.
 */
#include "economy/properties/CurrencyConversionsProperties.h"

#include <utility>

namespace kor {

CurrencyConversionsProperties::CurrencyConversionsProperties(
    const PropertiesDictionary& propsDict, std::string baseKey,
    std::vector<const kor::CurrencyConversionProperties*> conversions)
    : BaseProperties(propsDict, std::move(baseKey)),
      _unlockLevel(GetProperty<std::int32_t>("unlockLevel", 15, true)),
      _enabled(GetProperty("enabled", true, true)),
      _currencyConversionProperties(std::move(conversions)) {}

}  // namespace kor
