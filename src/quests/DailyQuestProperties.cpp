/*
 * Reads a daily quest's values once, at construction; the lengths of the two lists are not
 * compared here, so their user handles a mismatch.
 */
#include "quests/DailyQuestProperties.h"

#include <utility>

namespace kor {

DailyQuestProperties::DailyQuestProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : QuestProperties(propsDict, std::move(baseKey)),
      _weight(GetProperty<std::int32_t>("weight", 0)),
      _randomTargets(GetProperty("randomTargets", std::vector<std::int32_t>())),
      _randomRewards(GetProperty("randomRewards", std::vector<Currencies>())) {}

}  // namespace kor
