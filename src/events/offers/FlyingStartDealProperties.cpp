/*
 * Reads the deal's timing and its switch once, when the object is built.
 */
#include "events/offers/FlyingStartDealProperties.h"

#include <utility>

namespace kor {

// With no configured values the deal is off, with 3600 seconds (one hour) as duration.
FlyingStartDealProperties::FlyingStartDealProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _durationSeconds(GetProperty<std::int32_t>("durationSeconds", 3600)),
      _startDelaySeconds(GetProperty<std::int32_t>("startDelaySeconds", 10)),
      _enabled(GetProperty("enabled", false)) {}

}  // namespace kor
