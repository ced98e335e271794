/*
 * Adds a duration and a start cost to a daily quest's configuration; absent entries give zero
 * seconds and empty currencies.
 */
#include "quests/SpecialQuestProperties.h"

#include <utility>

namespace kor {

SpecialQuestProperties::SpecialQuestProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : DailyQuestProperties(propsDict, std::move(baseKey)),
      _durationSeconds(GetProperty("durationSeconds", 0.0f)),
      _startCost(GetProperty("startCost", Currencies())) {}

}  // namespace kor
