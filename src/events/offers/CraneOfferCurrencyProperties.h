// A crane offer sold for currencies (configuration type "craneOfferCurrency").
#pragma once

#include <cstdint>
#include <string>

#include "currency/Currencies.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class CraneOfferCurrencyProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "craneOfferCurrency";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyAttribute{.Key = "cranes", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "price", .ParseType = PropertyParseType::Currencies},
    };

    CraneOfferCurrencyProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Default 0.
    std::int32_t Cranes() const { return _cranes; }
    // Default empty.
    const Currencies& Price() const { return _price; }

private:
    std::int32_t _cranes;
    Currencies _price;
};

}  // namespace kor
