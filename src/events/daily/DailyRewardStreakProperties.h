// One streak of daily rewards (configuration type "dailyRewardStreak"): one reward per day of the streak.
#pragma once

#include <string>
#include <vector>

#include "currency/Currency.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class DailyRewardStreakProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "dailyRewardStreak";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyAttribute{.Key = "rewards", .ParseType = PropertyParseType::CurrencyList},
    };

    DailyRewardStreakProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Default empty.
    const std::vector<Currency>& Rewards() const { return _rewards; }

private:
    std::vector<Currency> _rewards;
};

}  // namespace kor
