/*
 * Reads a quest's identifier and type once, at construction; an absent entry leaves "unknown" in
 * its place.
 */
#include "quests/QuestProperties.h"

#include <utility>

namespace kor {

QuestProperties::QuestProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _identifier(GetProperty("identifier", UnknownString.data())),
      _questType(GetProperty("questType", UnknownString.data())) {}

}  // namespace kor
