/*
 * Tests migration steps 1 and 3 to 6 one at a time, calling each directly on a small save with
 * little more than the keys it reads. No Migrator stands around the step, so there is no version
 * check and a failure arrives as the step's own exception. The tests build a save, let the step
 * edit it in place, and compare the result with expected values or with a deep copy taken before.
 * A recurring rule is that a record with a missing key, or with a number of another kind, is left
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "MigrationTestSupport.h"
#include "foundation/migrations/GameMigratorVersion1.h"
#include "foundation/migrations/GameMigratorVersion3.h"
#include "foundation/migrations/GameMigratorVersion4.h"
#include "foundation/migrations/GameMigratorVersion5.h"
#include "foundation/migrations/GameMigratorVersion6.h"

namespace {

using kor::Decimal;
using kor::StorageMap;
using kor::StorageValue;
using kor::testing::At;
using kor::testing::Dec;
using kor::testing::DeepCopy;
using kor::testing::Dict;
using kor::testing::Keys;
using kor::testing::LevelSave;
using kor::testing::List;
using kor::testing::MapAt;
using kor::testing::StoredXP;

// ---- Step 1: airship reset

StorageMap AirshipSave(StorageValue state, std::int32_t current, std::int32_t from, std::int32_t to) {
    // state is a StorageValue and not an int, so that a row can pass a long. The Other key is
    // there to show that unrelated data survives the reset.
    return StorageMap{{"WorldMap", Dict({{"Airship", Dict({{"State", state},
                                                           {"CurrentIsland", current},
                                                           {"FromIsland", from},
                                                           {"ToIsland", to},
                                                           {"TravelDuration", 30.0},
                                                           {"TravelUpspeedableProcess", Dict({{"x", 1}})},
                                                           {"Other", "kept"}})}})}};
}

TEST(GameMigratorVersion1, ResetsOnlyAnAirshipWithNoIslandToBeAt) {
    struct Row {
        const char* what;
        StorageValue state;
        std::int32_t current, from, to;
        bool reset;
    };
    // State 0 is reset when FromIsland or ToIsland is -1, whatever CurrentIsland says; states 1
    // and 2 are reset when CurrentIsland is -1, whatever the other two say. An unknown state, or
    // one stored as a long, leaves the airship alone.
    const Row rows[] = {
        {"travelling from island 3 to none", 0, -1, 3, -1, true},
        {"travelling from none", 0, 2, -1, 4, true},
        {"travelling between islands with no current island", 0, -1, 3, 4, false},
        {"landed at none", 2, -1, 1, 1, true},
        {"hovering at none", 1, -1, 5, 6, true},
        {"hovering at island 2", 1, 2, -1, -1, false},
        {"an unknown state", 5, -1, -1, -1, false},
        {"a state stored as a long", std::int64_t{2}, -1, -1, -1, false},
    };
    for (const Row& row : rows) {
        StorageMap save = AirshipSave(row.state, row.current, row.from, row.to);
        // The step edits nested maps in place, so a copy that shared them would change along with
        // save.
        const StorageMap before = DeepCopy(save);
        kor::GameMigratorVersion1().Migrate(save);
        if (!row.reset) {
            EXPECT_EQ(save, before) << row.what;
            continue;
        }
        const StorageMap& airship = MapAt(save, {"WorldMap", "Airship"});
        EXPECT_EQ(*airship.Find("State"), StorageValue(2)) << row.what;
        EXPECT_EQ(*airship.Find("TravelDuration"), StorageValue(-1.7976931348623157E+308)) << row.what;
        EXPECT_EQ(*airship.Find("FromIsland"), StorageValue(-1)) << row.what;
        EXPECT_EQ(*airship.Find("ToIsland"), StorageValue(-1)) << row.what;
        EXPECT_EQ(*airship.Find("CurrentIsland"), StorageValue(0)) << row.what;
        EXPECT_FALSE(airship.Contains("TravelUpspeedableProcess")) << row.what;
        EXPECT_EQ(*airship.Find("Other"), StorageValue("kept")) << row.what;
    }
}

TEST(GameMigratorVersion1, NeedsAllFourIntegers) {
    // Travelling from 3 to -1 would be reset if the record were complete. State 0 does not decide
    // by CurrentIsland, yet its absence is enough to stop the step.
    StorageMap save = AirshipSave(0, 1, 3, -1);
    MapAt(save, {"WorldMap", "Airship"}).Remove("CurrentIsland");
    const StorageMap before = DeepCopy(save);
    kor::GameMigratorVersion1().Migrate(save);
    EXPECT_EQ(save, before);

    // Airship holds a number where a record is expected, so its kind has to be checked before keys
    // are read from it.
    StorageMap noAirship{{"WorldMap", Dict({{"Airship", 7}})}};
    kor::GameMigratorVersion1().Migrate(noAirship);
    EXPECT_EQ(noAirship, (StorageMap{{"WorldMap", Dict({{"Airship", 7}})}}));
}

// ---- Step 3: experience from the old formula onto table B

StorageMap ExperienceSave(StorageValue level, StorageValue xp, StorageValue profitPerHour = Dec("60")) {
    // The default of 60 per hour makes profit / 60 equal to 1, so above level 12 the income part
    // is simply level * factor.
    return StorageMap{{"GameStats", Dict({{"GlobalProfitPerHour", Dict({{"XP", profitPerHour}})}})},
                      {"GameState", Dict({{"Level", level}, {"EarnedBalance", Dict({{"XP", xp}})}})}};
}

TEST(GameMigratorVersion3, TheOldFormulaInSinglePrecision) {
    // 46 * 0.175f + 0.1f is 8.150001 in single precision, not 8.15.
    EXPECT_EQ(kor::GameMigratorVersion3::LevelFactor(46).ToString(), "8.150001");
    EXPECT_EQ(kor::GameMigratorVersion3::LevelFactor(13).ToString(), "2.375");
    // The income part 46 * 8.150001 = 374.900046 comes on top of A[46] = 18585; with 8.15 the sum
    // would be 18959.9.
    EXPECT_EQ(kor::GameMigratorVersion3::OldRequirement(46, Decimal(60)).ToString(), "18959.900046")
        << "A[46] + ((60 / 60) * 46) * 8.150001";
    EXPECT_EQ(kor::GameMigratorVersion3::OldRequirement(0, Decimal(60)), Decimal(0));
    EXPECT_EQ(kor::GameMigratorVersion3::OldRequirement(1, Decimal(60)), Decimal(200));
    // A profit of 6000 would multiply the income part by 100, but at level 12 that part does not
    // count yet.
    EXPECT_EQ(kor::GameMigratorVersion3::OldRequirement(12, Decimal(6000)), Decimal(1705)) << "up to 12: A alone";
    // The table index stops at 99, and a profit of 0 cancels the income part, which leaves the
    // bare entry.
    EXPECT_EQ(kor::GameMigratorVersion3::OldRequirement(150, Decimal(0)), Decimal(39723)) << "A[99] from 99 on";
}

TEST(GameMigratorVersion3, KeepsTheFractionOfTheLevel) {
    struct Row {
        const char* what;
        std::int32_t level;
        const char* xp;
        const char* expected;
    };
    // The fraction f = (xp - S) / (E - S) is held between 0 and 1, and the result is B[level] +
    // (B[level + 1] - B[level]) * f. Level 5 shows both limits: 100000 gives f = 1 and 452, 3
    // gives f = 0 and 372. For the largest int, level + 1 would overflow, so levels of 100 and
    // above have to be caught before such a sum.
    const Row rows[] = {
        // S = 0, E = 200, f = 0.5: 0 + (132 - 0) * 0.5.
        {"level 1 halfway", 1, "100", "66"},
        {"level 0", 0, "12345", "0"},
        // S = 200 + 292 + ... + 935 = 4859, E = S + 965; f = 0.2; 772 + 163 * 0.2.
        {"level 10, a fifth in", 10, "5052", "804.6"},
        {"experience past the level's end: the next level's start", 5, "100000", "452"},
        {"experience below the level's start: the level's start", 5, "3", "372"},
        // S = 8864, R(13) = 2075 + 13 * 2.375 = 2105.875; f = 0.5; 1335 + 265 * 0.5.
        {"level 13 on the income formula", 13, "9916.9375", "1467.5"},
        {"level 100 and above end on B's last entry", 120, "5", "16000000"},
        {"a corrupt level near the integer limit", std::numeric_limits<std::int32_t>::max(), "1", "16000000"},
    };
    for (const Row& row : rows) {
        StorageMap save = ExperienceSave(row.level, Dec(row.xp));
        kor::GameMigratorVersion3().Migrate(save);
        EXPECT_EQ(*StoredXP(save), Dec(row.expected)) << row.what << ": " << StoredXP(save)->ToString();
    }
}

TEST(GameMigratorVersion3, LeavesIncompleteOrOtherKindsAlone) {
    // Each save breaks one condition: Level must be a 32-bit int, XP and the profit must be
    // Decimal, and GameStats must be there. With them met, 400 lies below level 5's start on the
    // old formula and would become 372.
    StorageMap longLevel = ExperienceSave(std::int64_t{5}, Dec("400"));
    StorageMap doubleXP = ExperienceSave(5, 400.0);
    StorageMap intProfit = ExperienceSave(5, Dec("400"), 60);
    StorageMap noStats = ExperienceSave(5, Dec("400"));
    noStats.Remove("GameStats");
    for (StorageMap* save : {&longLevel, &doubleXP, &intProfit, &noStats}) {
        const StorageMap before = DeepCopy(*save);
        kor::GameMigratorVersion3().Migrate(*save);
        EXPECT_EQ(*save, before);
    }
}

// ---- Step 4: experience from table B onto table C

TEST(GameMigratorVersion4, MovesExperienceOutsideTheLevelOntoTableC) {
    struct Row {
        const char* what;
        StorageValue level;
        const char* xp;
        const char* expected;  // null: unchanged
    };
    // A value inside [C[level], C[level + 1]) is kept as it is. Otherwise f is measured on B and
    // limited to 1: 2000 gives (2000 - 372) / 80 = 20.35, so f = 1 and 1500 + 500 * 1 is 2000
    // again. Level 0 has an empty interval, so 10 falls to 0.
    const Row rows[] = {
        // 400 is outside [1500, 2000): f = (400 - 372) / 80 = 0.35; 1500 + 500 * 0.35.
        {"level 5 below its new start", 5, "400", "1675"},
        {"level 5 already inside", 5, "1600", nullptr},
        {"level 5 at its new end", 5, "2000", "2000"},
        {"level 0: both ends 0", 0, "10", "0"},
        {"level 100 and above: C[99]", 130, "5", "270000000"},
        {"level stored as a long", std::int64_t{5}, "400", nullptr},
    };
    for (const Row& row : rows) {
        StorageMap save = LevelSave(row.level, Dec(row.xp));
        kor::GameMigratorVersion4().Migrate(save);
        EXPECT_EQ(*StoredXP(save), Dec(row.expected != nullptr ? row.expected : row.xp))
            << row.what << ": " << StoredXP(save)->ToString();
    }
}

// ---- Step 5: treasure-chest rewards

StorageValue FlatReward() {
    // Each currency has a different number, so two of them swapped in the conversion would show.
    // Calling this again gives a new record, which lets a test alter one variant without touching
    // the others.
    return Dict({{"TreasureChestType", 2},
                 {"LevelUps", 1},
                 {"Cranes", 2},
                 {"SilverKeys", 3},
                 {"GoldKeys", 4},
                 {"Cash", 500},
                 {"Gold", 6},
                 {"XP", 70},
                 {"CashBuildings", List({"house01", "shop02"})},
                 {"GoldBuildings", List({"deco03"})},
                 {"LandmarkBuilding", "famousJapan"},
                 {"IsDoubled", true}});
}

TEST(GameMigratorVersion5, TurnsFlatRewardsIntoRewardRecords) {
    StorageValue withoutGoldBuildings = FlatReward();
    withoutGoldBuildings.AsDictionary()->Remove("GoldBuildings");
    StorageValue longCash = FlatReward();
    longCash.AsDictionary()->Set("Cash", std::int64_t{500});
    StorageMap save{{"TreasureChestManager",
                     Dict({{"UnconsumedRewards", List({FlatReward(), withoutGoldBuildings, longCash, "not a record"})}})}};
    const StorageMap before = DeepCopy(save);
    kor::GameMigratorVersion5().Migrate(save);

    const kor::StorageList& rewards = *MapAt(save, {"TreasureChestManager"}).Find("UnconsumedRewards")->AsList();
    // The seven number keys become Decimals under Currencies with new names, Cranes 2 turning into
    // Crane 2, and leave the top level. Buildings joins CashBuildings, GoldBuildings and
    // LandmarkBuilding in that order; LandmarkBuilding also stays where it was, as do
    // TreasureChestType and IsDoubled.
    const StorageMap expected{
        {"TreasureChestType", 2},
        {"LandmarkBuilding", "famousJapan"},
        {"IsDoubled", true},
        {"Reward", Dict({{"Currencies", Dict({{"Crane", Decimal(2)},
                                              {"SilverKey", Decimal(3)},
                                              {"GoldKey", Decimal(4)},
                                              {"Cash", Decimal(500)},
                                              {"Gold", Decimal(6)},
                                              {"XP", Decimal(70)},
                                              {"LevelUp", Decimal(1)}})},
                         {"Buildings", List({"house01", "shop02", "deco03", "famousJapan"})}})},
    };
    EXPECT_EQ(*rewards[0].AsDictionary(), expected);
    // Checks the order of the keys apart from their values: LevelUp comes last, although LevelUps
    // stands before the other currencies in the input.
    EXPECT_EQ(Keys(*At(*rewards[0].AsDictionary(), {"Reward", "Currencies"})->AsDictionary()),
              (std::vector<std::string>{"Crane", "SilverKey", "GoldKey", "Cash", "Gold", "XP", "LevelUp"}));

    const kor::StorageList& old = *At(before, {"TreasureChestManager", "UnconsumedRewards"})->AsList();
    EXPECT_EQ(rewards[1], old[1]) << "no GoldBuildings: unchanged";
    EXPECT_EQ(rewards[2], old[2]) << "Cash as a long: unchanged";
    EXPECT_EQ(rewards[3], old[3]);
}

TEST(GameMigratorVersion5, ARewardThatIsAlreadyThereIsAnError) {
    StorageValue element = FlatReward();
    // The step adds Reward without overwriting, so a key that is already there makes it throw.
    // When Migrator runs the step, this text becomes the inner error of its exception.
    element.AsDictionary()->Set("Reward", 1);
    StorageMap save{{"TreasureChestManager", Dict({{"UnconsumedRewards", List({element})}})}};
    try {
        kor::GameMigratorVersion5().Migrate(save);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "An item with the same key has already been added. Key: Reward");
    }
}

// ---- Step 6: the building offer's record

TEST(GameMigratorVersion6, MovesTheOfferKeysIntoTheirOwnRecord) {
    // Enabled stands before InitialDiscount here, but the new record follows the step's own key
    // order. The string under OneTimeOfferBuilding is replaced by that record, unlike step 5,
    // where an existing Reward is an error.
    StorageMap save{{"OneTimeOfferManager", Dict({{"Enabled", true},
                                                  {"InitialDiscount", Dec("0.3")},
                                                  {"Unrelated", 5},
                                                  {"ShownOffers", List({"a"})},
                                                  {"OneTimeOfferBuilding", "old"}})}};
    kor::GameMigratorVersion6().Migrate(save);
    const StorageMap& manager = MapAt(save, {"OneTimeOfferManager"});
    EXPECT_EQ(manager, (StorageMap{{"Unrelated", 5},
                                   {"OneTimeOfferBuilding", Dict({{"InitialDiscount", Dec("0.3")},
                                                                  {"Enabled", true},
                                                                  {"ShownOffers", List({"a"})}})}}));
    EXPECT_EQ(Keys(*manager.Find("OneTimeOfferBuilding")->AsDictionary()), (std::vector<std::string>{"InitialDiscount", "Enabled", "ShownOffers"})) << "in the step's order";

    // With no offer keys to move, an empty record is still added.
    StorageMap none{{"OneTimeOfferManager", Dict({{"Other", 1}})}};
    kor::GameMigratorVersion6().Migrate(none);
    EXPECT_EQ(none, (StorageMap{{"OneTimeOfferManager", Dict({{"Other", 1}, {"OneTimeOfferBuilding", Dict({})}})}}));

    // A manager that is a list and not a record is left as it is, with no offer record added.
    StorageMap noManager{{"OneTimeOfferManager", List({})}};
    kor::GameMigratorVersion6().Migrate(noManager);
    EXPECT_EQ(noManager, (StorageMap{{"OneTimeOfferManager", List({})}}));
}

}  // namespace
