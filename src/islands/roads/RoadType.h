// The kinds of traffic a road carries, as flag bits: road, path, river and their crossings.
// Kinds combine by exclusive or (Road ^ River is a road bridge, RoadOverWater ^ Road a river again).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class RoadType : std::int32_t {
    None = 0,
    Road = 1,
    Path = 2,
    RoadOverPath = 3,
    River = 4,
    RoadOverWater = 5,
    PathOverWater = 6,
    Any = 7,
};

template <>
struct EnumNames<RoadType> {
    static constexpr bool IsFlags = true;
    static constexpr std::array<EnumMember, 8> Members{{
        {"None", 0},
        {"Road", 1},
        {"Path", 2},
        {"RoadOverPath", 3},
        {"River", 4},
        {"RoadOverWater", 5},
        {"PathOverWater", 6},
        {"Any", 7},
    }};
};

// The member's name ("RoadOverWater"), also the base key of the kind's properties.
std::string ToString(RoadType type);

}  // namespace kor
