// The kinds of particle effect: fountains of coins, the dust of removed scenery and the bursts of
// rewards in the interface.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

// Numbers 0 to 2 are general effects, 3 to 8 the interface bursts that GetCurrencyRewardParticles
// picks from, and 9 to 13 the chest fountains. No fixed offset leads from a burst to its fountain:
// gold is 4 and 9, but cash is 3 and 10, and XP has a burst without a fountain.
enum class ParticleType : std::int32_t {
    GoldFountain = 0,
    CashFountain = 1,
    SceneryDestroy = 2,
    UICashReward = 3,
    UIGoldReward = 4,
    UIXpReward = 5,
    UISilverKeyReward = 6,
    UIGoldKeyReward = 7,
    UITokenReward = 8,
    TreasureChestGoldFountain = 9,
    TreasureChestCashFountain = 10,
    TreasureChestGoldKeyFountain = 11,
    TreasureChestSilverKeyFountain = 12,
    TreasureChestTokenFountain = 13,
};

template <>
struct EnumNames<ParticleType> {
    static constexpr bool IsFlags = false;
    // Kept in step with the enum by hand: an entry beyond 14 does not compile until the size is
    // raised.
    static constexpr std::array<EnumMember, 14> Members{{
        {"GoldFountain", 0},
        {"CashFountain", 1},
        {"SceneryDestroy", 2},
        {"UICashReward", 3},
        {"UIGoldReward", 4},
        {"UIXpReward", 5},
        {"UISilverKeyReward", 6},
        {"UIGoldKeyReward", 7},
        {"UITokenReward", 8},
        {"TreasureChestGoldFountain", 9},
        {"TreasureChestCashFountain", 10},
        {"TreasureChestGoldKeyFountain", 11},
        {"TreasureChestSilverKeyFountain", 12},
        {"TreasureChestTokenFountain", 13},
    }};
};

}  // namespace kor
