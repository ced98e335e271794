// Why currencies were earned; passed with every earn and counted by the statistics.
#pragma once

#include <array>
#include <string>

#include "foundation/utilities/EnumNames.h"

namespace kor {

// Each value is written out and repeated with its name in the table below. Add a new reason in
// both places, with the same spelling and number, since the compiler doesn't compare them.
enum class CurrenciesEarnedReason {
    Unknown = 0,
    CurrencyConversion = 1,
    LevelUp = 2,
    WalkerBalloon = 3,
    BuildingConstruction = 4,
    BuildingUpgrade = 5,
    BuildingCollect = 6,
    ExpansionChest = 7,
    DailyReward = 8,
    CheatMenu = 9,
    Quest = 10,
    StarterDeal = 11,
    WheelOfFortune = 12,
    FriendIslandVisiting = 13,
    IAP = 14,
    Reward = 15,
    Fishing = 16,
    FriendGift = 17,
    TutorialGift = 18,
    FlyingStartDeal = 19,
};

template <>
struct EnumNames<CurrenciesEarnedReason> {
    // The values are plain numbers, not bits to combine: 3 is WalkerBalloon, not
    // CurrencyConversion together with LevelUp.
    static constexpr bool IsFlags = false;
    // The size must grow with the list. Too many rows fail to compile, but too few leave
    // value-initialized rows at the end without an error.
    static constexpr std::array<EnumMember, 20> Members{{
        {"Unknown", 0},
        {"CurrencyConversion", 1},
        {"LevelUp", 2},
        {"WalkerBalloon", 3},
        {"BuildingConstruction", 4},
        {"BuildingUpgrade", 5},
        {"BuildingCollect", 6},
        {"ExpansionChest", 7},
        {"DailyReward", 8},
        {"CheatMenu", 9},
        {"Quest", 10},
        {"StarterDeal", 11},
        {"WheelOfFortune", 12},
        {"FriendIslandVisiting", 13},
        {"IAP", 14},
        {"Reward", 15},
        {"Fishing", 16},
        {"FriendGift", 17},
        {"TutorialGift", 18},
        {"FlyingStartDeal", 19},
    }};
};

std::string ToString(CurrenciesEarnedReason reason);

}  // namespace kor
