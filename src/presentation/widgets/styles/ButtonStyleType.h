// The named looks of buttons; each has a ButtonStyle (a sprite and a label style) in the scene's
// ButtonStyleAssetCollection.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class ButtonStyleType : std::int32_t {
    None = -1,
    ShopGreen = 0,
    ShopGold = 1,
    ShopGrey = 2,
    Green = 3,
    Red = 4,
    Gold = 5,
    Grey = 6,
    ShopPurple = 7,
};

template <>
struct EnumNames<ButtonStyleType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 9> Members{{
        {"None", -1},
        {"ShopGreen", 0},
        {"ShopGold", 1},
        {"ShopGrey", 2},
        {"Green", 3},
        {"Red", 4},
        {"Gold", 5},
        {"Grey", 6},
        {"ShopPurple", 7},
    }};
};

}  // namespace kor
