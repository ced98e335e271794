// The islands of the world map. Island01 is the player's first island; None marks no island.
// Their names ("Island01") key each island's dictionary of the save tree and its statistics.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class IslandId : std::int32_t {
    None = -1,
    Island01 = 0,
    Island02 = 1,
    Island03 = 2,
    Island04 = 3,
    Island05 = 4,
    Island06 = 5,
    Island07 = 6,
    Island08 = 7,
    Island09 = 8,
    Count = 9,
};

template <>
struct EnumNames<IslandId> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 11> Members{{
        {"None", -1},
        {"Island01", 0},
        {"Island02", 1},
        {"Island03", 2},
        {"Island04", 3},
        {"Island05", 4},
        {"Island06", 5},
        {"Island07", 6},
        {"Island08", 7},
        {"Island09", 8},
        {"Count", 9},
    }};
};

// The member's name ("Island03"); a value without a name gives its number.
inline std::string ToString(IslandId id) {
    return enum_names::Format(EnumNames<IslandId>::Members, EnumNames<IslandId>::IsFlags,
                              static_cast<std::int64_t>(id));
}

}  // namespace kor
