// A crane offer sold for currencies (configuration type "craneOfferCurrency").
#pragma once

#include <cstdint>
#include <string>

#include "economy/Currencies.h"
#include "foundation/config/BaseProperties.h"

namespace kor {

class CraneOfferCurrencyProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "craneOfferCurrency";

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
