/*
 * Reads both switches once, at construction; a missing or malformed entry leaves the landmark
 * switch off and the gold switch on.
 */
#include "foundation/config/FeatureFlagProperties.h"

#include <utility>

namespace kor {

FeatureFlagProperties::FeatureFlagProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _landmarkIAPsEnabled(GetProperty("landmarkIAPsEnabled", false, true)),
      _cashBuildingsForGoldAfterMaxEnabled(GetProperty("cashBuildingsForGoldAfterMaxEnabled", true, true)) {}

}  // namespace kor
