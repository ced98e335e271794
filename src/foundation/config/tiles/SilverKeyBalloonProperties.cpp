/*
 * Reads the two reward bounds after the base class has read the shared balloon settings under the
 * same base key.
 */
#include "foundation/config/tiles/SilverKeyBalloonProperties.h"

#include <utility>

namespace kor {

SilverKeyBalloonProperties::SilverKeyBalloonProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : WalkerBalloonProperties(propsDict, std::move(baseKey)),
      _minSilverKeyAmount(GetProperty<std::int32_t>("minSilverKeys", 1)),
      _maxSilverKeyAmount(GetProperty<std::int32_t>("maxSilverKeys", 1)) {}

}  // namespace kor
