/*
 * Looks up each limit once, while the object is built, with a fallback such as 60 seconds; the
 * base is built first because the lookups go through it.
 */
#include "store/VideoAdsPropertiesBase.h"

#include <utility>

namespace kor {

VideoAdsPropertiesBase::VideoAdsPropertiesBase(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _unlockSeconds(GetProperty<std::int32_t>("unlockSeconds", 60)),
      _timeoutSeconds(GetProperty("timeoutSeconds", 180.0)),
      _timespanDurationHours(GetProperty<std::int32_t>("timespanDurationHours", 1)),
      _maxVideosPerTimespan(GetProperty<std::int32_t>("maxVideosPerTimespan", 3)) {}

}  // namespace kor
