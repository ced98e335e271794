// The cash prices of land expansions in buying order (configuration object "expansionCost"). The
// expansion cost manager hands them out one after the other and keeps taking the last one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/config/BaseProperties.h"

namespace kor {

class ExpansionProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "expansionCost";

    ExpansionProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "cashCost", default empty.
    const std::vector<std::int32_t>& Costs() const { return _costs; }

private:
    std::vector<std::int32_t> _costs;
};

}  // namespace kor
