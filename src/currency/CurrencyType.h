// The known currencies as numbers, for icons, counters and statistics.
#pragma once

#include <array>
#include <string>

#include "foundation/utilities/EnumNames.h"

namespace kor {

// Gives each listed currency a fixed number, with a parallel EnumNames table through which
// ToString turns that number into text.
enum class CurrencyType {
    Unknown = -1,
    Cash = 0,
    Gold = 1,
    XP = 2,
    SilverKey = 3,
    GoldKey = 4,
    Token = 5,
    Crane = 6,
    FishingRod = 7,
    Fish = 8,
    Building = 9,
    LevelUp = 10,
};

template <>
struct EnumNames<CurrencyType> {
    static constexpr bool IsFlags = false;
    // Repeats the enum's values by hand, so a new enumerator needs its own row here and a larger
    // array size.
    static constexpr std::array<EnumMember, 12> Members{{
        {"Unknown", -1},
        {"Cash", 0},
        {"Gold", 1},
        {"XP", 2},
        {"SilverKey", 3},
        {"GoldKey", 4},
        {"Token", 5},
        {"Crane", 6},
        {"FishingRod", 7},
        {"Fish", 8},
        {"Building", 9},
        {"LevelUp", 10},
    }};
};

std::string ToString(CurrencyType type);

}  // namespace kor
