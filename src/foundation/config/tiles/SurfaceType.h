// The surface of a grid cell; AnyTypeOfLand appears only in requirements (a tile that may stand on
// any land). Statistics and configuration refer to surfaces by these names.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class SurfaceType : std::int32_t {
    None = 0,
    Grass = 1,
    Beach = 2,
    Water = 3,
    Sand = 4,
    Rock = 5,
    Mud = 6,
    Snow = 7,
    AnyTypeOfLand = 8,
};

template <>
struct EnumNames<SurfaceType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 9> Members{{
        {"None", 0},
        {"Grass", 1},
        {"Beach", 2},
        {"Water", 3},
        {"Sand", 4},
        {"Rock", 5},
        {"Mud", 6},
        {"Snow", 7},
        {"AnyTypeOfLand", 8},
    }};
};

// The member's name ("Grass"); a value without a name gives its number.
std::string ToString(SurfaceType type);

}  // namespace kor
