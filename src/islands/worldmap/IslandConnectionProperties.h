// One directed connection of the world map (configuration type "islandConnection"): the airship
// may travel from one island to the other in the given time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"
#include "economy/properties/IslandId.h"

namespace kor {

class IslandConnectionProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "islandConnection";
    static constexpr std::string_view DurationKey = "travelDurationSeconds";
    static constexpr std::string_view FromKey = "from";
    static constexpr std::string_view ToKey = "to";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyAttribute{.Key = DurationKey, .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = FromKey, .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = ToKey, .ParseType = PropertyParseType::Int32},
    };

    IslandConnectionProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Seconds of travel (default 0).
    std::int32_t Duration() const { return _duration; }
    // The island ids (their numbers, 0 for Island01); None (-1) by default.
    IslandId From() const { return _from; }
    IslandId To() const { return _to; }

private:
    std::int32_t _duration;
    IslandId _from;
    IslandId _to;
};

}  // namespace kor
