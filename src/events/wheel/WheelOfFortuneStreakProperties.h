// One reward set of the wheel of fortune (configuration type "wheelOfFortuneStreak"): one reward per
// partition of the wheel; an empty one gives nothing.
#pragma once

#include <string>
#include <vector>

#include "currency/Currencies.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class WheelOfFortuneStreakProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "wheelOfFortuneStreak";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyAttribute{.Key = "rewards", .ParseType = PropertyParseType::CurrenciesList},
    };

    WheelOfFortuneStreakProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Default empty.
    const std::vector<Currencies>& Rewards() const { return _rewards; }

private:
    std::vector<Currencies> _rewards;
};

}  // namespace kor
