/*
 * Reads the limits for a set of key deals once, at construction.
 */
#include "events/offers/KeyDealsProperties.h"

#include <utility>

namespace kor {

// The default 7200 seconds is two hours; the default level margin is twice as wide for cash
// buildings as for gold ones.
KeyDealsProperties::KeyDealsProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _refreshTimeSeconds(GetProperty<std::int32_t>("refreshTimeSeconds", 7200)),
      _maxLevelsHigherCashBuilding(GetProperty<std::int32_t>("maxLevelsHigherCashBuilding", 40)),
      _maxLevelsHigherGoldBuilding(GetProperty<std::int32_t>("maxLevelsHigherGoldBuilding", 20)),
      _amount(GetProperty<std::int32_t>("amount", 4)) {}

}  // namespace kor
