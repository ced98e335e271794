/*
 * Reads a connection's duration and its two island numbers from the configuration once, at
 * construction, so the getters only return stored values.
 */
#include "islands/worldmap/IslandConnectionProperties.h"

#include <utility>

namespace kor {

IslandConnectionProperties::IslandConnectionProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _duration(GetProperty<std::int32_t>(DurationKey, 0)),
      _from(static_cast<IslandId>(GetProperty<std::int32_t>(FromKey, -1))),
      _to(static_cast<IslandId>(GetProperty<std::int32_t>(ToKey, -1))) {}

}  // namespace kor
