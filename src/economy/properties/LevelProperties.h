// One player level: the total experience at which it is reached and the reward for reaching it
// (configuration type "level").
#pragma once

#include <cstdint>
#include <string>

#include "currency/Currencies.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class LevelProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "level";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyAttribute{.Key = "xpNeeded", .ParseType = PropertyParseType::Int32, .Overridable = false},
        BalancePropertyAttribute{.Key = "reward", .RequiredKey = false, .ParseType = PropertyParseType::Currencies},
    };

    LevelProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Cumulative, not per level (default 0).
    std::int32_t XpNeeded() const { return _xpNeeded; }
    // Default empty.
    const Currencies& Reward() const { return _reward; }

private:
    std::int32_t _xpNeeded;
    Currencies _reward;
};

}  // namespace kor
