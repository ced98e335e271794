// One streak of daily rewards (configuration type "dailyRewardStreak"): one reward per day of the streak.
#pragma once

#include <string>
#include <vector>

#include "economy/Currency.h"
#include "foundation/config/BaseProperties.h"

namespace kor {

class DailyRewardStreakProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "dailyRewardStreak";

    DailyRewardStreakProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Default empty.
    const std::vector<Currency>& Rewards() const { return _rewards; }

private:
    std::vector<Currency> _rewards;
};

}  // namespace kor
