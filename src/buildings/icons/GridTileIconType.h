// The kinds of icon a grid tile or road agent can carry above it; at most one of each is set, and the
// one of highest priority shows.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class GridTileIconType : std::int32_t {
    Activate = 0,                // an activatable building that can be activated
    Demolish = 1,                // a building being demolished
    MissingRoad = 2,             // a building without road access
    NoEmployees = 3,             // a commercial building with no employees
    Level = 4,                   // the level of an upgradable building
    Profit = 5,                  // a commercial building's full profit is ready
    LowProfit = 6,               // part of a commercial building's profit is ready
    UpgradeArrow = 7,            // an upgrade runs
    WalkerBalloon = 8,           // a road agent carries a balloon
    OpeningBanner = 9,           // a finished construction waits for its opening tap
    MultiTapCollect = 10,        // a converted amount waits to be collected unit by unit
    IslandVisitingCollect = 11,  // a visited island's building
    CommercialConvert = 12,      // a currency conversion runs
    FishingMinigame = 13,        // a fishing spot where the minigame can be played
};

inline constexpr std::int32_t GridTileIconTypeCount = 14;

template <>
struct EnumNames<GridTileIconType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, GridTileIconTypeCount> Members{{
        {"Activate", 0},
        {"Demolish", 1},
        {"MissingRoad", 2},
        {"NoEmployees", 3},
        {"Level", 4},
        {"Profit", 5},
        {"LowProfit", 6},
        {"UpgradeArrow", 7},
        {"WalkerBalloon", 8},
        {"OpeningBanner", 9},
        {"MultiTapCollect", 10},
        {"IslandVisitingCollect", 11},
        {"CommercialConvert", 12},
        {"FishingMinigame", 13},
    }};
};

}  // namespace kor
