/*
 * Reads one reward set from configuration; a missing "rewards" key leaves the list empty, with no
 * partitions.
 */
#include "events/wheel/WheelOfFortuneStreakProperties.h"

#include <utility>

namespace kor {

WheelOfFortuneStreakProperties::WheelOfFortuneStreakProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _rewards(GetProperty("rewards", std::vector<Currencies>())) {}

}  // namespace kor
