/*
 * Reads two settings, with defaults 5 and 2, and stores the streak list it is given.
 */
#include "events/daily/DailyRewardsProperties.h"

#include <utility>

namespace kor {

// Only the pointers are stored, so the streak objects must outlive their use here.
DailyRewardsProperties::DailyRewardsProperties(const PropertiesDictionary& propsDict, std::string baseKey,
                           std::vector<const DailyRewardStreakProperties*> streakProperties)
    : BaseProperties(propsDict, std::move(baseKey)),
      _unlockLevel(GetProperty<std::int32_t>("minimumLevel", 5)),
      _minutesUntilDailyRewardIsShownWithoutAVideo(GetProperty<std::int32_t>("minutesUntilDailyRewardIsShownWithoutAVideo", 2)),
      _streakProperties(std::move(streakProperties)) {}

}  // namespace kor
