// One directed connection of the world map as the airship uses it: it may fly from `From` to `To`
// in `TravelDuration` seconds (and only that way).
#pragma once

#include <compare>
#include <cstdint>

#include "economy/properties/IslandId.h"

namespace kor {

struct IslandConnection {
    IslandId From = IslandId::None;
    IslandId To = IslandId::None;
    std::int32_t TravelDuration = 0;  // seconds

    bool operator==(const IslandConnection&) const = default;
    auto operator<=>(const IslandConnection&) const = default;
};

}  // namespace kor
