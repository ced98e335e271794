// The server-tunable factors of prices and rewards, each with its fixed key in the web service's answer.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/utilities/EnumNames.h"

namespace kor {

// The values serve as array indexes, both into the server keys and into the factors held by
// Multipliers, so they must stay contiguous from 0. A new member also needs an entry in Members, a
// server key at the same index and a higher count.
enum class MultiplierType {
    ExpansionCashCost = 0,
    ResidentialCashCost = 1,
    ResidentialGoldCost = 2,
    CommercialCashCost = 3,
    CommercialGoldCost = 4,
    DecorationCashCost = 5,
    // The member name has a plural that the server key "decorationGoldCostMultiplier" lacks.
    // Multipliers saves under the member name, so changing the spelling would make older saves
    // fall back to the default for this factor.
    DecorationsGoldCost = 6,
    CommunityCashCost = 7,
    CommunityGoldCost = 8,
    ResidentialInstantGoldCostBuilding = 9,
    CommercialInstantGoldCostBuilding = 10,
    CommunityInstantGoldCostBuilding = 11,
    ResidentialInstantGoldCostUpgrade = 12,
    CommercialInstantGoldCostUpgrade = 13,
    CommunityInstantGoldCostUpgrade = 14,
    ResidentialCashCostUpgrade = 15,
    CommercialCashCostUpgrade = 16,
    CommunityCashCostUpgrade = 17,
    KeyDealGoldKeyCost = 18,
    KeyDealSilverKeyCost = 19,
    LandmarksGoldKeyCost = 20,
    LandmarksSilverKeyCost = 21,
    UpgradeGoldKeyReward = 22,
    UpgradeSilverKeyReward = 23,
    LevelUpCashReward = 24,
    UpspeedGoldCost = 25,
    CommercialBuildingProfit = 26,
    XP = 27,
};

// One more than the last value, 27 + 1. It sizes the name table, the server key table and the
// array of factors, and loops over the factors cast each index below it to a MultiplierType.
inline constexpr std::size_t MultiplierTypeCount = 28;

template <>
struct EnumNames<MultiplierType> {
    static constexpr bool IsFlags = false;
    // These names are the keys under which Multipliers stores its factors, so each must stay
    // stable and unique. The array size is fixed by the count: too many entries fail to compile,
    // but too few leave empty ones at the end.
    static constexpr std::array<EnumMember, MultiplierTypeCount> Members{{
        {"ExpansionCashCost", 0},
        {"ResidentialCashCost", 1},
        {"ResidentialGoldCost", 2},
        {"CommercialCashCost", 3},
        {"CommercialGoldCost", 4},
        {"DecorationCashCost", 5},
        {"DecorationsGoldCost", 6},
        {"CommunityCashCost", 7},
        {"CommunityGoldCost", 8},
        {"ResidentialInstantGoldCostBuilding", 9},
        {"CommercialInstantGoldCostBuilding", 10},
        {"CommunityInstantGoldCostBuilding", 11},
        {"ResidentialInstantGoldCostUpgrade", 12},
        {"CommercialInstantGoldCostUpgrade", 13},
        {"CommunityInstantGoldCostUpgrade", 14},
        {"ResidentialCashCostUpgrade", 15},
        {"CommercialCashCostUpgrade", 16},
        {"CommunityCashCostUpgrade", 17},
        {"KeyDealGoldKeyCost", 18},
        {"KeyDealSilverKeyCost", 19},
        {"LandmarksGoldKeyCost", 20},
        {"LandmarksSilverKeyCost", 21},
        {"UpgradeGoldKeyReward", 22},
        {"UpgradeSilverKeyReward", 23},
        {"LevelUpCashReward", 24},
        {"UpspeedGoldCost", 25},
        {"CommercialBuildingProfit", 26},
        {"XP", 27},
    }};
};

// The member name ("UpspeedGoldCost"); the number for a value outside the enumeration.
std::string ToString(MultiplierType type);

// The key of the factor in the web service's answer ("upspeedGoldCostMultiplier"); empty outside the enumeration.
std::string_view ServerKeyOf(MultiplierType type);

}  // namespace kor
