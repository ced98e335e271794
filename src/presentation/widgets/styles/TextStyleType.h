// The named looks of interface labels; each has a TextStyle in the scene's TextStyleAssetCollection.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

// Numbers the label looks and gives each number a text name, so that code can choose a look by
// value and messages can print it. The enum and the EnumNames table under it hold the same pairs,
// written out twice by hand, so a new look needs a line in both.
enum class TextStyleType : std::int32_t {
    None = -1,
    ShopGreenButton = 0,
    ShopGoldButton = 1,
    ShopGreyButton = 2,
    Header = 3,
    Currency = 4,
    Blue30 = 5,
    Blue22 = 6,
    Blue18 = 7,
    DarkNavy22 = 8,
    Green22 = 9,
    GreenOutlined22 = 10,
    RedOutlined22 = 11,
    GreenButton = 12,
    RedButton = 13,
    GoldButton = 14,
    GreyButton = 15,
    TabPressed = 16,
    TabUnpressed = 17,
    IapCashHeader = 18,
    IapGoldHeader = 19,
    ShopPurpleButton = 20,
    ShopRedButton = 21,
};

template <>
struct EnumNames<TextStyleType> {
    static constexpr bool IsFlags = false;
    // The size counts None as well: the looks 0 to 21 are 22 entries, and -1 makes 23. An entry
    // beyond the size does not compile, so raise it with the enum.
    static constexpr std::array<EnumMember, 23> Members{{
        {"None", -1},
        {"ShopGreenButton", 0},
        {"ShopGoldButton", 1},
        {"ShopGreyButton", 2},
        {"Header", 3},
        {"Currency", 4},
        {"Blue30", 5},
        {"Blue22", 6},
        {"Blue18", 7},
        {"DarkNavy22", 8},
        {"Green22", 9},
        {"GreenOutlined22", 10},
        {"RedOutlined22", 11},
        {"GreenButton", 12},
        {"RedButton", 13},
        {"GoldButton", 14},
        {"GreyButton", 15},
        {"TabPressed", 16},
        {"TabUnpressed", 17},
        {"IapCashHeader", 18},
        {"IapGoldHeader", 19},
        {"ShopPurpleButton", 20},
        {"ShopRedButton", 21},
    }};
};

}  // namespace kor
