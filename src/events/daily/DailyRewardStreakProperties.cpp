/*
 * Reads the reward list once, after the base class has received the dictionary and key.
 */
#include "events/daily/DailyRewardStreakProperties.h"

#include <utility>

namespace kor {

DailyRewardStreakProperties::DailyRewardStreakProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _rewards(GetProperty("rewards", std::vector<Currency>())) {}

}  // namespace kor
