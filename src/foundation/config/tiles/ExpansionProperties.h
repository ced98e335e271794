// The cash prices of land expansions in buying order (configuration object "expansionCost"). The
// expansion cost manager hands them out one after the other and keeps taking the last one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class ExpansionProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "expansionCost";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "cashCost", .ParseType = PropertyParseType::Int32List},
    };

    ExpansionProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "cashCost", default empty.
    const std::vector<std::int32_t>& Costs() const { return _costs; }

private:
    std::vector<std::int32_t> _costs;
};

}  // namespace kor
