/*
 * Reads the interstitial settings once, at construction, and keeps them as plain numbers.
 */
#include "store/InterstitialAdsProperties.h"

#include <utility>

namespace kor {

// The base is built first and takes over the key, so the lookups that follow can use it. The
// second argument is the value for a setting that is not configured.
InterstitialAdsProperties::InterstitialAdsProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _ingameIntervalSeconds(GetProperty<std::int32_t>("ingameIntervalSeconds", 240)),
      _ingameMinutesPlayed(GetProperty<std::int32_t>("ingameMinutesPlayed", 0)),
      _secondsToFirst(GetProperty<std::int32_t>("secondsToFirst", 240)),
      _levelAmount(GetProperty<std::int32_t>("levelAmount", 5)),
      _levelMinutesPlayed(GetProperty<std::int32_t>("levelMinutesPlayed", 10)),
      _maxPerSession(GetProperty<std::int32_t>("maxPerSession", 100)),
      _cooldownAfterIapSeconds(GetProperty<std::int32_t>("cooldownAfterIapSeconds", 120)) {}

}  // namespace kor
