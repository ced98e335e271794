/*
 * Reads a conversion's price, yield and duration once; the base class is constructed first, so the
 * lookups in the initialiser list can use it.
 */
#include "economy/properties/CurrencyConversionProperties.h"

#include <utility>

namespace kor {

CurrencyConversionProperties::CurrencyConversionProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _fromCurrency(GetProperty("fromCurrency", Currencies())),
      _toCurrency(GetProperty("toCurrency", Currencies())),
      _duration(GetProperty("timeInSeconds", 0.0f)) {}

}  // namespace kor
