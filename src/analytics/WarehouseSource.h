// Where a building in the warehouse came from; stored with it as an integer, and named by the
// analytics.
#pragma once

#include <cstdint>

namespace kor {

enum class WarehouseSource : std::int32_t {
    Unknown = 0,
    OnePointFive = 1,  // taken off the map by the player
    Chest = 2,
    Keydeal = 3,
    LandmarkShop = 4,
    OneTimeOffer = 5,
    Gift = 6,
    CheatMenu = 7,
};

}  // namespace kor
