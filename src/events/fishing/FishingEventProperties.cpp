/*
 * Reads the number of starting spots and the seconds per extra spot, and takes ownership of the
 * minigame and quest configurations, neither of which may be null because their getters
 * dereference them.
 */
#include "events/fishing/FishingEventProperties.h"

#include <utility>

namespace kor {

FishingEventProperties::FishingEventProperties(const PropertiesDictionary& propsDict, std::string baseKey,
                           std::unique_ptr<const FishingMinigameProperties> minigameProperties,
                           std::unique_ptr<const SpecialQuestProperties> questProperties)
    : BaseProperties(propsDict, std::move(baseKey)),
      _startLocationsActive(GetProperty<std::int32_t>("startLocationsActive", 4)),
      _locationsIntervalSeconds(GetProperty("locationsIntervalSeconds", 300.0f)),
      _minigameProperties(std::move(minigameProperties)),
      _questProperties(std::move(questProperties)) {}

}  // namespace kor
