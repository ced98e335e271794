// The kinds of pling: the labels that pop up over a building when something happens there.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class PlingType : std::int32_t { Cash = 0, Gold = 1, Xp = 2, SilverKey = 3, GoldKey = 4, Token = 5, Worker = 6, Citizen = 7 };

template <>
struct EnumNames<PlingType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 8> Members{{
        {"Cash", 0},
        {"Gold", 1},
        {"Xp", 2},
        {"SilverKey", 3},
        {"GoldKey", 4},
        {"Token", 5},
        {"Worker", 6},
        {"Citizen", 7},
    }};
};

}  // namespace kor
