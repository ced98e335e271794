// The kinds of treasure chest: the free wooden chest and the three chests bought with keys. A chest's
// configuration base key is its kind's name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class TreasureChestType : std::int32_t {
    Wooden = 0,
    Silver = 1,
    Gold = 2,
    Platinum = 3,
};

template <>
struct EnumNames<TreasureChestType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 4> Members{{
        {"Wooden", 0},
        {"Silver", 1},
        {"Gold", 2},
        {"Platinum", 3},
    }};
};

// The kinds bought with keys or in the store, in the fixed order in which every search for the
// first openable kind walks them (after Wooden).
inline constexpr std::array<TreasureChestType, 3> PaidChestTypes{
    TreasureChestType::Silver, TreasureChestType::Gold, TreasureChestType::Platinum};

// The kind's name ("Silver"); a value without a name gives its number.
inline std::string ToString(TreasureChestType type) {
    return enum_names::Format(EnumNames<TreasureChestType>::Members, EnumNames<TreasureChestType>::IsFlags,
                              static_cast<std::int64_t>(type));
}

}  // namespace kor
