// The currency-conversion feature as a whole (configuration object "currencyConversions") with
// every configured conversion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/properties/CurrencyConversionProperties.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class CurrencyConversionsProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "currencyConversions";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "unlockLevel", .RequiredKey = false, .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "enabled", .RequiredKey = false, .ParseType = PropertyParseType::Boolean},
    };

    // conversions: not owned; the registry keeps them as long as this object.
    CurrencyConversionsProperties(const PropertiesDictionary& propsDict, std::string baseKey,
                                  std::vector<const kor::CurrencyConversionProperties*> conversions);

    // Player level from which the feature is available (default 15).
    std::int32_t UnlockLevel() const { return _unlockLevel; }
    // Switches the feature on (default true).
    bool Enabled() const { return _enabled; }
    // Every "currencyConversion" object, in configuration order.
    const std::vector<const kor::CurrencyConversionProperties*>& CurrencyConversionProperties() const {
        return _currencyConversionProperties;
    }

private:
    std::int32_t _unlockLevel;
    bool _enabled;
    std::vector<const kor::CurrencyConversionProperties*> _currencyConversionProperties;
};

}  // namespace kor
