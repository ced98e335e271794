// The kind of ad the ad pool asks its networks to cache next.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class AdSequenceType : std::int32_t {
    Unknown = 0,
    Interstitial = 1,
    Rewarded = 2,
};

template <>
struct EnumNames<AdSequenceType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 3> Members{{
        {"Unknown", 0},
        {"Interstitial", 1},
        {"Rewarded", 2},
    }};
};

}  // namespace kor
