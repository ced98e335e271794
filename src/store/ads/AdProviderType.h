// The ad network adapters the pool can hold, one of each at most; placements name the adapters they
// try, in order, by these values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class AdProviderType : std::int32_t {
    AdColony = 0,
    AdMobInterstitial = 1,
    AdMobVideo = 2,
    EngineAds = 3,
    Vungle = 4,
    TestVideo = 5,
    TestInterstitial = 6,
};

template <>
struct EnumNames<AdProviderType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 7> Members{{
        {"AdColony", 0},
        {"AdMobInterstitial", 1},
        {"AdMobVideo", 2},
        {"EngineAds", 3},
        {"Vungle", 4},
        {"TestVideo", 5},
        {"TestInterstitial", 6},
    }};
};

// The member's name, for log lines.
inline std::string AdProviderTypeName(AdProviderType type) {
    return enum_names::Format(EnumNames<AdProviderType>::Members, false, static_cast<std::int64_t>(type));
}

}  // namespace kor
