// The daily rewards (configuration object "dailyRewards"): the level from which they run, how long the
// popup waits for a video, and every configured streak.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "events/daily/DailyRewardStreakProperties.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class DailyRewardsProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "dailyRewards";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "minimumLevel", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "minutesUntilDailyRewardIsShownWithoutAVideo",
            .ParseType = PropertyParseType::Int32},
    };

    DailyRewardsProperties(const PropertiesDictionary& propsDict, std::string baseKey,
                           std::vector<const DailyRewardStreakProperties*> streakProperties);

    // "minimumLevel", default 5.
    std::int32_t UnlockLevel() const { return _unlockLevel; }
    // Default 2.
    std::int32_t MinutesUntilDailyRewardIsShownWithoutAVideo() const { return _minutesUntilDailyRewardIsShownWithoutAVideo; }
    // Every "dailyRewardStreak" object in configuration order (not owned: the registry keeps them).
    const std::vector<const DailyRewardStreakProperties*>& StreakProperties() const { return _streakProperties; }

private:
    std::int32_t _unlockLevel;
    std::int32_t _minutesUntilDailyRewardIsShownWithoutAVideo;
    std::vector<const DailyRewardStreakProperties*> _streakProperties;
};

}  // namespace kor
