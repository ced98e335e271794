/*
 * Reads the cost list once, during construction, after the base class is set up with its
 * dictionary.
 */
#include "foundation/config/tiles/ExpansionProperties.h"

#include <utility>

namespace kor {

ExpansionProperties::ExpansionProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _costs(GetProperty("cashCost", std::vector<std::int32_t>())) {}

}  // namespace kor
