// One conversion a commercial building can run: its price, its yield and its duration
// (configuration type "currencyConversion").
#pragma once

#include <string>

#include "currency/Currencies.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class CurrencyConversionProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "currencyConversion";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyAttribute{.Key = "fromCurrency", .ParseType = PropertyParseType::Currencies},
        BalancePropertyAttribute{.Key = "toCurrency", .ParseType = PropertyParseType::Currencies},
        BalancePropertyAttribute{.Key = "timeInSeconds", .ParseType = PropertyParseType::Single},
    };

    CurrencyConversionProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // The price of starting the conversion (default empty).
    const Currencies& FromCurrency() const { return _fromCurrency; }
    // The yield before the building's conversion factor (default empty).
    const Currencies& ToCurrency() const { return _toCurrency; }
    // Seconds of game time (default 0).
    float Duration() const { return _duration; }

private:
    Currencies _fromCurrency;
    Currencies _toCurrency;
    float _duration;
};

}  // namespace kor
