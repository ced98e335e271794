// The icon of a quest, chosen by its quest type; each has a large picture (popup rows, flying icons)
// and a small one (the heads-up display's buttons) in the quest sprite collection.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class QuestSpriteType {
    PlayTime = 0,
    Upgrades = 1,
    Population = 2,
    Speedup = 3,
    Facilities = 4,
    FacilitiesGold = 5,
    Employees = 6,
    AllDailyQuests = 7,
    UpgradesMax = 8,
    Expansion = 9,
    Cash = 10,
    Gold = 11,
    SilverKeys = 12,
    GoldKeys = 13,
    FacilitiesGrass = 14,
    FacilitiesBeach = 15,
    FacilitiesWater = 16,
    FacilitiesSand = 17,
    FacilitiesRock = 18,
    FacilitiesMud = 19,
    FacilitiesSnow = 20,
    FacilitiesCommercial = 21,
    FacilitiesResidential = 22,
    FacilitiesCommunity = 23,
    FacilitiesDecoration = 24,
    Roads = 25,
    FishingEvent = 26,
};

template <>
struct EnumNames<QuestSpriteType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 27> Members{{
        {"PlayTime", 0},
        {"Upgrades", 1},
        {"Population", 2},
        {"Speedup", 3},
        {"Facilities", 4},
        {"FacilitiesGold", 5},
        {"Employees", 6},
        {"AllDailyQuests", 7},
        {"UpgradesMax", 8},
        {"Expansion", 9},
        {"Cash", 10},
        {"Gold", 11},
        {"SilverKeys", 12},
        {"GoldKeys", 13},
        {"FacilitiesGrass", 14},
        {"FacilitiesBeach", 15},
        {"FacilitiesWater", 16},
        {"FacilitiesSand", 17},
        {"FacilitiesRock", 18},
        {"FacilitiesMud", 19},
        {"FacilitiesSnow", 20},
        {"FacilitiesCommercial", 21},
        {"FacilitiesResidential", 22},
        {"FacilitiesCommunity", 23},
        {"FacilitiesDecoration", 24},
        {"Roads", 25},
        {"FishingEvent", 26},
    }};
};

// The member's name: the quest sprites are named after it.
inline std::string_view NameOf(QuestSpriteType type) {
    return EnumNames<QuestSpriteType>::Members[static_cast<std::size_t>(type)].Name;
}

}  // namespace kor
