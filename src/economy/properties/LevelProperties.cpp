/*
 * Reads one level's experience threshold and reward at construction, with neutral values where the
 * configuration has none.
 */
#include "economy/properties/LevelProperties.h"

#include <utility>

namespace kor {

LevelProperties::LevelProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _xpNeeded(GetProperty<std::int32_t>("xpNeeded", 0)),
      _reward(GetProperty("reward", Currencies(), true)) {}

}  // namespace kor
