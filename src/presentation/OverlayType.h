// The kinds of overlay the overlay collection holds a template for.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class OverlayType : std::int32_t {
    Progress = 0,
    IslandButtons = 1,
    IslandGoTo = 2,
    IslandUnlock = 3,
};

template <>
struct EnumNames<OverlayType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 4> Members{{
        {"Progress", 0},
        {"IslandButtons", 1},
        {"IslandGoTo", 2},
        {"IslandUnlock", 3},
    }};
};

}  // namespace kor
