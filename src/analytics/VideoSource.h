// Where a rewarded video or an interstitial was started from; the analytics name each source.
#pragma once

#include <cstdint>

namespace kor {

enum class VideoSource : std::int32_t {
    Unknown = 0,
    CheatMenu = 1,
    Interstitial = 2,
    CurrencyConversionSpeedup = 3,
    FreeKeys = 4,
    OpenWoodenChest = 5,
    DoubleWoodenChestReward = 6,
    DoubleDailyReward = 7,
};

}  // namespace kor
