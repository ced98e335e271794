// The styles of the frames that shop items and the warehouse's slots stand in.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class ShopFrameStyleType : std::int32_t { None = -1, Cash = 0, Gold = 1, Cranes = 2 };

template <>
struct EnumNames<ShopFrameStyleType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 4> Members{{
        {"None", -1},
        {"Cash", 0},
        {"Gold", 1},
        {"Cranes", 2},
    }};
};

}  // namespace kor
