// The kinds of balloon that appear above walking citizens; their names key the balloons' saved
// cooldowns and the configuration's "balloonType" and "groupType".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class WalkerBalloonType : std::int32_t {
    Upgrade = 0,
    Community = 1,
    Residential = 2,
    Unemployed = 3,
    Cash = 4,
    XP = 5,
    Advisor = 6,
    SilverKey = 7,
    FishingRod = 8,
};

template <>
struct EnumNames<WalkerBalloonType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 9> Members{{
        {"Upgrade", 0},
        {"Community", 1},
        {"Residential", 2},
        {"Unemployed", 3},
        {"Cash", 4},
        {"XP", 5},
        {"Advisor", 6},
        {"SilverKey", 7},
        {"FishingRod", 8},
    }};
};

inline std::string ToString(WalkerBalloonType type) {
    return enum_names::Format(EnumNames<WalkerBalloonType>::Members, EnumNames<WalkerBalloonType>::IsFlags,
                              static_cast<std::int64_t>(type));
}

}  // namespace kor
