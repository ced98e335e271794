/*
 * Copies the group's identifier list out of the configuration once, at construction, so later
 * reads need no lookup.
 */
#include "quests/QuestGroupProperties.h"

#include <utility>

namespace kor {

QuestGroupProperties::QuestGroupProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _identifiers(GetProperty("identifiers", std::vector<std::string>())) {}

}  // namespace kor
