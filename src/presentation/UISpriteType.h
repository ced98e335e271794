// The shared interface icons handed out by UISpriteAssetCollection. The numbers are fixed; 24 to
// 26, 33 and 34 name no member.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

// Each member name doubles as the name of a picture, since EntriesOf builds the path from the
// table below and registers the sprite under the number beside it. Renaming a member therefore
// means renaming its picture file as well.
enum class UISpriteType : std::int32_t {
    GameIcon = 0,
    FiveStarIcon = 1,
    Crane = 2,
    RedCross = 3,
    LandmarkBuildingBackground = 4,
    FishingQuestIcon = 5,
    FishingRodBalloonIcon = 6,
    VideoRewardIcon = 7,
    CitizensIcon = 8,
    JobsIcon = 9,
    HappinessIcon = 10,
    BalloonIcon = 11,
    GoldBackgroundOutline = 12,
    LandmarkBackgroundOutline = 13,
    LandmarkBuildingFrame = 14,
    ExpansionChest = 15,
    DemolishIcon = 16,
    DemolishCancelIcon = 17,
    WaitIcon = 18,
    UpgradeIcon = 19,
    GenericPopupDefaultIconBackground = 20,
    LevelUp = 21,
    GoldFrameOutline = 22,
    LandmarkFrameOutline = 23,
    // The four chests that ChestSpriteType maps to, chosen there by name and not by arithmetic on
    // the numbers. ExpansionChest, 15, is not among them.
    WoodenChest = 27,
    SilverChest = 28,
    GoldChest = 29,
    PlatinumChest = 30,
    Keys = 31,
    VideoSmallest = 32,
    // Balloon icons chosen by WalkerBalloonSpriteType, which also returns FishingRodBalloonIcon,
    // 6, from outside this run.
    ExclamationBalloonIcon = 35,
    CashBalloonIcon = 36,
    XpBalloonIcon = 37,
    SilverKeyBalloonIcon = 38,
    WarehouseSlot = 39,
};

template <>
struct EnumNames<UISpriteType> {
    static constexpr bool IsFlags = false;
    // The numbers run from 0 to 39 with five gaps, hence 35 entries. A number that differs from
    // the enum would still compile, but would file the picture under another member or under none.
    static constexpr std::array<EnumMember, 35> Members{{
        {"GameIcon", 0},
        {"FiveStarIcon", 1},
        {"Crane", 2},
        {"RedCross", 3},
        {"LandmarkBuildingBackground", 4},
        {"FishingQuestIcon", 5},
        {"FishingRodBalloonIcon", 6},
        {"VideoRewardIcon", 7},
        {"CitizensIcon", 8},
        {"JobsIcon", 9},
        {"HappinessIcon", 10},
        {"BalloonIcon", 11},
        {"GoldBackgroundOutline", 12},
        {"LandmarkBackgroundOutline", 13},
        {"LandmarkBuildingFrame", 14},
        {"ExpansionChest", 15},
        {"DemolishIcon", 16},
        {"DemolishCancelIcon", 17},
        {"WaitIcon", 18},
        {"UpgradeIcon", 19},
        {"GenericPopupDefaultIconBackground", 20},
        {"LevelUp", 21},
        {"GoldFrameOutline", 22},
        {"LandmarkFrameOutline", 23},
        {"WoodenChest", 27},
        {"SilverChest", 28},
        {"GoldChest", 29},
        {"PlatinumChest", 30},
        {"Keys", 31},
        {"VideoSmallest", 32},
        {"ExclamationBalloonIcon", 35},
        {"CashBalloonIcon", 36},
        {"XpBalloonIcon", 37},
        {"SilverKeyBalloonIcon", 38},
        {"WarehouseSlot", 39},
    }};
};

}  // namespace kor
