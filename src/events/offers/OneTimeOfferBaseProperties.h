// What the two one-time offers share: the level they need, the pause between two offers and the switch.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class OneTimeOfferBaseProperties : public BaseProperties {
public:
    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyAttribute{.Key = "minimumLevelRequired", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "cooldownSeconds", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "enabled", .ParseType = PropertyParseType::Boolean},
    };

    OneTimeOfferBaseProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Default 10.
    std::int32_t MinimumLevelRequired() const { return _minimumLevelRequired; }
    // Default 28800.
    std::int32_t CooldownSeconds() const { return _cooldownSeconds; }
    // Default true.
    bool Enabled() const { return _enabled; }

private:
    std::int32_t _minimumLevelRequired;
    std::int32_t _cooldownSeconds;
    bool _enabled;
};

}  // namespace kor
