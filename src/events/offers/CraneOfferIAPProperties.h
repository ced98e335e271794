// A crane offer sold for real money (configuration type "craneOfferIAP").
#pragma once

#include <string>

#include "foundation/config/BaseProperties.h"

namespace kor {

class CraneOfferIAPProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "craneOfferIAP";

    CraneOfferIAPProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // The game product name of the store product sold (default empty).
    const std::string& IAP() const { return _iAP; }

private:
    std::string _iAP;
};

}  // namespace kor
