/*
 * Reads the key reward's ranges and chance from the configuration, on top of the base's limits.
 */
#include "store/VideoAds1Properties.h"

#include <utility>

namespace kor {

// Values missing from the configuration become 0, leaving both ranges at 0 to 0.
VideoAds1Properties::VideoAds1Properties(const PropertiesDictionary& propsDict, std::string baseKey)
    : VideoAdsPropertiesBase(propsDict, std::move(baseKey)),
      _minSilverKeys(GetProperty<std::int32_t>("minSilverKeys", 0)),
      _maxSilverKeys(GetProperty<std::int32_t>("maxSilverKeys", 0)),
      _minGoldKeys(GetProperty<std::int32_t>("minGoldKeys", 0)),
      _maxGoldKeys(GetProperty<std::int32_t>("maxGoldKeys", 0)),
      _goldKeysChance(GetProperty("goldKeysChance", 0.0f)) {}

}  // namespace kor
