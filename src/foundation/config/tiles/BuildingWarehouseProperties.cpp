/*
 * Reads the slot price list once, during construction, after the base class has received the
 * dictionary and key.
 */
#include "foundation/config/tiles/BuildingWarehouseProperties.h"

#include <utility>

namespace kor {

BuildingWarehouseProperties::BuildingWarehouseProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _prices(GetProperty("slotPrices", std::vector<std::int32_t>(), true)) {}

}  // namespace kor
