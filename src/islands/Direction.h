// The four isometric directions of the grid as flag bits, and their named combinations.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class Direction : std::int32_t {
    None = 0,
    NE = 1,
    SE = 2,
    SE_NE = 3,
    SW = 4,
    SW_NE = 5,
    SE_SW = 6,
    SW_SE_NE = 7,
    NW = 8,
    NW_NE = 9,
    NW_SE = 10,
    NW_SE_NE = 11,
    NW_SW = 12,
    NW_SW_NE = 13,
    NW_SW_SE = 14,
    NW_SW_SE_NE = 15,
};

template <>
struct EnumNames<Direction> {
    static constexpr bool IsFlags = true;
    static constexpr std::array<EnumMember, 16> Members{{
        {"None", 0},     {"NE", 1},        {"SE", 2},       {"SE_NE", 3},    {"SW", 4},        {"SW_NE", 5},
        {"SE_SW", 6},    {"SW_SE_NE", 7},  {"NW", 8},       {"NW_NE", 9},    {"NW_SE", 10},    {"NW_SE_NE", 11},
        {"NW_SW", 12},   {"NW_SW_NE", 13}, {"NW_SW_SE", 14}, {"NW_SW_SE_NE", 15},
    }};
};

// The member's name ("SE_NE"); a value without a name gives its number.
std::string ToString(Direction direction);

}  // namespace kor
