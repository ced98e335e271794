// One start balance of a new game with its A/B group name (configuration type "startBalance").
#pragma once

#include <string>

#include "currency/Currencies.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class StartBalanceProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "startBalance";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyAttribute{.Key = "startBalance", .ParseType = PropertyParseType::Currencies},
        BalancePropertyAttribute{.Key = "identifier", .ParseType = PropertyParseType::String},
    };

    StartBalanceProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // The currencies a new game starts with (default empty).
    const Currencies& StartBalance() const { return _startBalance; }
    // The A/B group name; "Default" marks the entry that is never drawn (default "unknown").
    const std::string& Identifier() const { return _identifier; }

private:
    Currencies _startBalance;
    std::string _identifier;
};

}  // namespace kor
