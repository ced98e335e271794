// The limits on rewards that arrive as text from outside the game (the web service's reward text and
// push-message gifts), configuration object "rewards": the largest amount of one currency such a text
// may grant. A larger amount is refused, so a mistyped or forged gift cannot flood the balances.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class RewardProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "rewards";
    static constexpr std::int64_t DefaultMaxAmountFromOutside = 1000000;

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "maxAmountFromOutside", .ParseType = PropertyParseType::Int64},
    };

    RewardProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // The largest amount of one currency a token or pair may carry (default 1,000,000).
    std::int64_t MaxAmountFromOutside() const { return _maxAmountFromOutside; }

private:
    std::int64_t _maxAmountFromOutside;
};

}  // namespace kor
