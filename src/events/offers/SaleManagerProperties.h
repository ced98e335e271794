// The sales (configuration object "saleManager").
#pragma once

#include <string>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class SaleManagerProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "saleManager";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "ignoreDorvanServerSales", .ParseType = PropertyParseType::Boolean},
    };

    SaleManagerProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // True: sales announced in the web service's properties are ignored (default true).
    bool IgnoreDorvanServerSales() const { return _ignoreDorvanServerSales; }

private:
    bool _ignoreDorvanServerSales;
};

}  // namespace kor
