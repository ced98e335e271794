/*
 * Loads the fishing minigame's tuning values once, at construction, each with its own fallback,
 * and keeps them for the getters.
 */
#include "events/fishing/FishingMinigameProperties.h"

#include <utility>

namespace kor {

// With the defaults, a green area of 30 shrinks to 30 * 0.93 = 27.9 after one catch.
FishingMinigameProperties::FishingMinigameProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _durationSeconds(GetProperty("durationSeconds", 15.0f)),
      _markerPercentagePerSecond(GetProperty("markerPercentagePerSecond", 140.0f)),
      _greenAreaStartSizePercentage(GetProperty("greenAreaStartSizePercentage", 30.0f)),
      _yellowAreaStartSizePercentage(GetProperty("yellowAreaStartSizePercentage", 8.0f)),
      _areaPositionPaddingPercentage(GetProperty("areaPositionPaddingPercentage", 10.0f)),
      _areaScaleMultiplier(GetProperty("areaScaleMultiplier", 0.93f)) {}

}  // namespace kor
