// Why currencies were spent; passed with every spend, stored with every speed-up process and
// counted by the statistics.
#pragma once

#include <array>
#include <string>

#include "foundation/utilities/EnumNames.h"

namespace kor {

// Numbers are separate from those of CurrenciesEarnedReason even where names agree:
// BuildingUpgrade is 12 here and 5 there, so a bare number means nothing without its enum. Because
// reasons are stored with processes, give a new one the next free number instead of renaming or
// renumbering existing ones.
enum class CurrenciesSpentReason {
    Unknown = 0,
    SpeedupUpgrade = 1,
    SpeedupBuild = 2,
    SpeedupAirship = 3,
    SpeedupDemolish = 4,
    GoldBuilding = 5,
    GoldBuildingInstant = 6,
    CashBuilding = 7,
    CashBuildingInstant = 8,
    Expansion = 9,
    CashExchange = 10,
    CraneHire = 11,
    BuildingUpgrade = 12,
    BuildingUpgradeInstant = 13,
    IslandUnlock = 14,
    CurrencyConversion = 15,
    BuildingWarehouse = 16,
    KeyDeals = 17,
    OneTimeOffer = 18,
    TreasureChest = 19,
    WheelOfFortune = 20,
    SpecialQuest = 21,
    AirshipSend = 22,
    CraneOffer = 23,
    CheatMenu = 24,
};

template <>
struct EnumNames<CurrenciesSpentReason> {
    // Values don't combine as bits: 3 is SpeedupAirship, not SpeedupUpgrade together with
    // SpeedupBuild.
    static constexpr bool IsFlags = false;
    // Repeats the enum by hand, so a new reason needs its row here and a larger size, now 25 for
    // the values 0 to 24.
    static constexpr std::array<EnumMember, 25> Members{{
        {"Unknown", 0},
        {"SpeedupUpgrade", 1},
        {"SpeedupBuild", 2},
        {"SpeedupAirship", 3},
        {"SpeedupDemolish", 4},
        {"GoldBuilding", 5},
        {"GoldBuildingInstant", 6},
        {"CashBuilding", 7},
        {"CashBuildingInstant", 8},
        {"Expansion", 9},
        {"CashExchange", 10},
        {"CraneHire", 11},
        {"BuildingUpgrade", 12},
        {"BuildingUpgradeInstant", 13},
        {"IslandUnlock", 14},
        {"CurrencyConversion", 15},
        {"BuildingWarehouse", 16},
        {"KeyDeals", 17},
        {"OneTimeOffer", 18},
        {"TreasureChest", 19},
        {"WheelOfFortune", 20},
        {"SpecialQuest", 21},
        {"AirshipSend", 22},
        {"CraneOffer", 23},
        {"CheatMenu", 24},
    }};
};

std::string ToString(CurrenciesSpentReason reason);

}  // namespace kor
