// The sales (configuration object "saleManager").
#pragma once

#include <string>

#include "foundation/config/BaseProperties.h"

namespace kor {

class SaleManagerProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "saleManager";

    SaleManagerProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // True: sales announced in the web service's properties are ignored (default true).
    bool IgnoreDorvanServerSales() const { return _ignoreDorvanServerSales; }

private:
    bool _ignoreDorvanServerSales;
};

}  // namespace kor
