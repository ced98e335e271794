// The regions of the heads-up display as bit flags: a popup (and other parties) name the regions it
// hides while it is shown.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

// Each single region has its own bit, so a mask combines regions with bitwise or, and two masks
// overlap when their bitwise and is not zero. A new single region needs an unused power of two,
// and the combined values below are plain sums that have to be recomputed by hand.
enum class HUDRegionType : std::int32_t {
    None = 0,
    Level = 1,
    CurrencyBars = 2,
    PopulationBars = 4,
    Quests = 8,
    ShopButton = 16,
    RoadsButton = 32,
    MapButton = 64,
    MinigamesButton = 128,
    LeaderboardButton = 256,
    SocialButton = 512,
    SettingsButton = 1024,
    MagnifyingGlassButton = 2048,
    UpgradesButton = 4096,
    KeyDealsButton = 8192,
    WarehouseButton = 16384,
    VisitingInfo = 32768,
    FlyingStartDealButton = 65536,
    // Level, CurrencyBars and Quests: 1 + 2 + 8 = 11.
    TopLeft = 11,
    // SettingsButton, MagnifyingGlassButton, UpgradesButton and FlyingStartDealButton: 1024 + 2048
    // + 4096 + 65536 = 72704. TopRight adds PopulationBars (4), and Top adds TopLeft (11) to that,
    // giving 72719.
    TopRightButtons = 72704,
    TopRight = 72708,
    Top = 72719,
    BottomLeft = 240,
    BottomRight = 25344,
    Bottom = 25584,
    // Every single flag except VisitingInfo.
    All = 98303,
};

template <>
struct EnumNames<HUDRegionType> {
    static constexpr bool IsFlags = true;
    // Repeats the enum's names and values by hand, combinations included, so a change above has to
    // be made here too, along with the array's size.
    static constexpr std::array<EnumMember, 26> Members{{
        {"None", 0},
        {"Level", 1},
        {"CurrencyBars", 2},
        {"PopulationBars", 4},
        {"Quests", 8},
        {"ShopButton", 16},
        {"RoadsButton", 32},
        {"MapButton", 64},
        {"MinigamesButton", 128},
        {"LeaderboardButton", 256},
        {"SocialButton", 512},
        {"SettingsButton", 1024},
        {"MagnifyingGlassButton", 2048},
        {"UpgradesButton", 4096},
        {"KeyDealsButton", 8192},
        {"WarehouseButton", 16384},
        {"VisitingInfo", 32768},
        {"FlyingStartDealButton", 65536},
        {"TopLeft", 11},
        {"TopRightButtons", 72704},
        {"TopRight", 72708},
        {"Top", 72719},
        {"BottomLeft", 240},
        {"BottomRight", 25344},
        {"Bottom", 25584},
        {"All", 98303},
    }};
};

}  // namespace kor
