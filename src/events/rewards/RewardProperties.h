// The limits on rewards that arrive as text from outside the game (the web service's reward text and
// push-message gifts), configuration object "rewards": the largest amount of each currency such a text
// may grant. A larger amount is refused, so a mistyped or forged gift cannot flood the balances. One
// amount serves every currency ("maxAmountFromOutside"); "maxAmountsFromOutside" gives currencies a
// ceiling of their own (a key-value list, "[Gold,10000,Crane,5]"), since a gold or a crane is worth
// far more than a cash.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
        BalancePropertyAttribute{.Key = "maxAmountsFromOutside", .ParseType = PropertyParseType::StringList},
        BalanceListCountPropertiesAttribute{.Key = "maxAmountsFromOutside", .EvenCount = true},
    };

    RewardProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // The largest amount of a currency without a ceiling of its own (default 1,000,000).
    std::int64_t MaxAmountFromOutside() const { return _maxAmountFromOutside; }
    // The largest amount of the named currency a token or pair may carry: its own ceiling, else the
    // common one.
    std::int64_t MaxAmountFromOutside(std::string_view currencyName) const;

private:
    std::int64_t _maxAmountFromOutside;
    std::vector<std::pair<std::string, std::int64_t>> _maxAmountsFromOutside;  // in list order
};

}  // namespace kor
