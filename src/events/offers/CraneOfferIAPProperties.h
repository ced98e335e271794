// A crane offer sold for real money (configuration type "craneOfferIAP").
#pragma once

#include <string>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class CraneOfferIAPProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "craneOfferIAP";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyAttribute{.Key = "iap", .ParseType = PropertyParseType::String},
    };

    CraneOfferIAPProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // The game product name of the store product sold (default empty).
    const std::string& IAP() const { return _iAP; }

private:
    std::string _iAP;
};

}  // namespace kor
