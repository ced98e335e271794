/*
 * Runs the migration steps 7 to 12 one at a time on small saves built in memory and compares the
 * migrated map with the expected one. A step changes the StorageMap it is given in place, so a
 * test builds a save, calls Migrate and then reads the same object through At, MapAt or Find.
 * Values of an unexpected kind, such as a 64-bit integer or a text, sit among valid ones to pin
 * down what a step leaves alone. The step 10 tests first fix the arithmetic of BoostPercentage and
 * Reboost, then rely on it for a whole migration of the save from LandmarkSave.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "MigrationTestSupport.h"
#include "foundation/migrations/GameMigratorVersion10.h"
#include "foundation/migrations/GameMigratorVersion11.h"
#include "foundation/migrations/GameMigratorVersion12.h"
#include "foundation/migrations/GameMigratorVersion7.h"
#include "foundation/migrations/GameMigratorVersion8.h"
#include "foundation/migrations/GameMigratorVersion9.h"

namespace {

using kor::GameMigratorVersion10;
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
using kor::testing::Tile;

// ---- Step 7

TEST(GameMigratorVersion7, GivesAnOldSaveTheFirstVersionRecord) {
    // A root that has content but no FirstVersion receives version 0.0.0, with all three parts
    // stored as 32-bit integers.
    StorageMap timingOnly{{"Timing", Dict({})}};
    kor::GameMigratorVersion7().Migrate(timingOnly);
    EXPECT_EQ(*timingOnly.Find("FirstVersion"), Dict({{"Major", 0}, {"Minor", 0}, {"Revision", 0}}));

    StorageMap empty;
    kor::GameMigratorVersion7().Migrate(empty);
    EXPECT_TRUE(empty.Empty()) << "a new game's empty root stays empty";

    // An existing FirstVersion is kept whatever its kind: the plain integer 3 is neither replaced
    // by nor converted to a version dictionary.
    StorageMap anyValue{{"FirstVersion", 3}, {"Timing", Dict({})}};
    kor::GameMigratorVersion7().Migrate(anyValue);
    EXPECT_EQ(*anyValue.Find("FirstVersion"), StorageValue(3));
}

// ---- Step 8

TEST(GameMigratorVersion8, DoublesLandmarkLevels) {
    // Each cell covers one case: a landmark with a 32-bit level, a house, a landmark whose level
    // is a 64-bit integer and whose boost list is null, and a grid entry that is a text. The text
    // has no assertion of its own; it is there so that Migrate has to get past it without failing.
    StorageMap save{
        {"Island02", Dict({{"IsometricGrid", Dict({
                              {"(1,1)", Tile("famousJapan", Dict({{"CurrentBoostTiles", List({})}, {"level", 3}}))},
                              {"(2,2)", Tile("house01", Dict({{"level", 3}}))},
                              {"(3,3)", Tile("famousItaly", Dict({{"CurrentBoostTiles", StorageValue()},
                                                                  {"level", std::int64_t{3}}}))},
                              {"(4,4)", "not a tile"},
                          })}})},
        {"Island10", Dict({{"IsometricGrid", Dict({{"(1,1)", Tile("famousJapan", Dict({{"CurrentBoostTiles", 1},
                                                                                         {"level", 3}}))}})}})},
    };
    kor::GameMigratorVersion8().Migrate(save);
    EXPECT_EQ(*At(save, {"Island02", "IsometricGrid", "(1,1)", "GridTile", "level"}), StorageValue(6));
    EXPECT_EQ(*At(save, {"Island02", "IsometricGrid", "(2,2)", "GridTile", "level"}), StorageValue(3))
        << "not a landmark";
    // Equality is checked against a 64-bit 3, so the value must keep its kind as well as stay
    // undoubled.
    EXPECT_EQ(*At(save, {"Island02", "IsometricGrid", "(3,3)", "GridTile", "level"}), StorageValue(std::int64_t{3}))
        << "a long level";
    EXPECT_EQ(*At(save, {"Island10", "IsometricGrid", "(1,1)", "GridTile", "level"}), StorageValue(3))
        << "only Island01 to Island09 are islands";
}

// ---- Step 9

TEST(GameMigratorVersion9, RemovesWaterBuoys) {
    // The buoys are the first and the last entry, so removal has to cope with both ends of the
    // grid and with more than one match.
    StorageMap save{{"Island05", Dict({{"IsometricGrid", Dict({{"(1,1)", Tile("waterbuoy", Dict({}))},
                                                                 {"(2,2)", Tile("WaterBuoy", Dict({}))},
                                                                 {"(3,3)", Tile("house01", Dict({}))},
                                                                 {"(4,4)", Tile("waterbuoy", Dict({}))}})}})}};
    kor::GameMigratorVersion9().Migrate(save);
    // The prefab name is matched with its case: "WaterBuoy" in (2,2) stays. The key list also
    // shows that the survivors keep their relative order.
    EXPECT_EQ(Keys(MapAt(save, {"Island05", "IsometricGrid"})), (std::vector<std::string>{"(2,2)", "(3,3)"}));
}

// ---- Step 10

TEST(GameMigratorVersion10, TheLandmarkTable) {
    // One lookup: the landmark's prefab name and level, and the percentage expected for that pair.
    struct Row {
        const char* landmark;
        std::int32_t level;
        std::int32_t percentage;
    };
    // The rows are samples taken at both ends of the level range, 0 and 10, and in between. Two
    // neighbouring levels of famousEgypt, 5 and 6, give 40 and 50, so an index that is off by one
    // would show.
    const Row rows[] = {
        {"famousNetherlands", 0, 15}, {"famousEgypt", 5, 40},      {"famousEgypt", 6, 50},
        {"famousUSA", 10, 75},        {"famousBrazil", 1, 30},     {"famousTurkey", 7, 70},
        {"famousJapan", 4, 55},       {"famousMexico", 6, 70},     {"famousItaly", 0, 40},
        {"famousPhillipines", 10, 95}, {"famousThailand", 9, 90},  {"famousSouthKorea", 2, 40},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GameMigratorVersion10::BoostPercentage(row.landmark, row.level), row.percentage)
            << row.landmark << " " << row.level;
    // Levels run from 0 to 10. One step outside on either side gives an empty result instead of
    // the nearest entry, and so does a name in the wrong case. Migrate depends on this to leave
    // the stored percentage of such a landmark as it is.
    EXPECT_FALSE(GameMigratorVersion10::BoostPercentage("famousJapan", 11));
    EXPECT_FALSE(GameMigratorVersion10::BoostPercentage("famousJapan", -1));
    EXPECT_FALSE(GameMigratorVersion10::BoostPercentage("famousjapan", 1));
    EXPECT_EQ(GameMigratorVersion10::LandmarkTable.size(), 20u);
}

TEST(GameMigratorVersion10, ReboostsInSinglePrecision) {
    // The arguments are the boosted stat, the boost it contains and the new boost. The old boost
    // is divided out first: 300 / 1.5 = 200, then 200 * 1.95 = 390.
    EXPECT_EQ(GameMigratorVersion10::Reboost(300, 50, 95), 390);
    EXPECT_EQ(GameMigratorVersion10::Reboost(90, 50, 95), 117);
    // 20 / 1.25 = 16, and 16 * 1.5 = 24 exactly, so no rounding is involved here.
    EXPECT_EQ(GameMigratorVersion10::Reboost(20, 25, 50), 24);
    // 1.55f * 16 is 24.799999 in single precision: 25.
    EXPECT_EQ(GameMigratorVersion10::Reboost(20, 25, 55), 25);
    EXPECT_EQ(GameMigratorVersion10::Reboost(0, 50, 95), 0);
    // Negative stats scale the same way: with no old boost the divisor is 1, and -10 * 1.5 = -15.
    EXPECT_EQ(GameMigratorVersion10::Reboost(-10, 0, 50), -15);
    // An old boost of -100 makes the divisor 1 - 1 = 0. A stat of 300 then gives infinity and a
    // stat of 0 gives NaN; neither can be stored as an integer, so both must throw rather than be
    // converted.
    EXPECT_THROW(GameMigratorVersion10::Reboost(300, -100, 50), std::overflow_error) << "division by zero";
    EXPECT_THROW(GameMigratorVersion10::Reboost(0, -100, 50), std::overflow_error) << "0 / 0";
    // Doubling gives 4000000000, above the 32-bit maximum of 2147483647.
    EXPECT_THROW(GameMigratorVersion10::Reboost(2000000000, 0, 100), std::overflow_error) << "beyond 32 bits";
}

// Builds a fresh save for each step 10 test, so a test may alter its copy freely. On Island01 the
// building "p" is listed by two landmarks at levels 4 and 0, "r" by the same two and "q" by the
// first alone, which makes their new boosts 55 + 40, 55 + 40 and 55. The integer 7 in the second
// list is not an identifier and has to be passed over. Island02 holds one landmark without a
// stored percentage and a shop with a dictionary of decimal profits.
StorageMap LandmarkSave() {
    return StorageMap{
        {"GameState", Dict({{"GlobalHappiness", 500}, {"GlobalHousing", 2000}, {"GlobalJobs", std::int64_t{9}}})},
        {"Island01",
         Dict({{"IslandState", Dict({{"Happiness", 100}, {"Housing", 1000}})},
               {"IsometricGrid",
                Dict({
                    {"(10,10)", Tile("famousJapan", Dict({{"CurrentBoostTiles", List({})},
                                                          {"level", 4},
                                                          {"CurrentBoostPercentage", 30},
                                                          {"BoostedBuildingsIDs", List({"p", "q", "r"})}}))},
                    {"(20,20)", Tile("famousItaly", Dict({{"CurrentBoostTiles", List({})},
                                                          {"level", 0},
                                                          {"CurrentBoostPercentage", 10},
                                                          {"BoostedBuildingsIDs", List({"p", 7, "r"})}}))},
                    {"(30,30)", Tile("famousJapan", Dict({{"CurrentBoostTiles", List({})},
                                                          {"level", 11},
                                                          {"CurrentBoostPercentage", 77},
                                                          {"BoostedBuildingsIDs", List({})}}))},
                    // A house and a community building boosted 95 now; a building whose boost stays.
                    {"(1,1)", Tile("house", Dict({{"UniqueIdentifier", "p"}, {"BoostedPercentage", 50},
                                                  {"maxPeople", 300}}))},
                    {"(2,2)", Tile("park", Dict({{"UniqueIdentifier", "r"}, {"BoostedPercentage", 50},
                                                 {"happiness", 90}}))},
                    {"(3,3)", Tile("house", Dict({{"UniqueIdentifier", "q"}, {"BoostedPercentage", 55},
                                                  {"maxPeople", 1}}))},
                    // No landmark boosts it any more: it keeps its stored boost and stats.
                    {"(4,4)", Tile("house", Dict({{"UniqueIdentifier", "gone"}, {"BoostedPercentage", 80},
                                                  {"maxPeople", 180}}))},
                })}})},
        {"Island02",
         Dict({{"IslandState", Dict({{"Jobs", "not a number"}})},
               {"IsometricGrid",
                Dict({
                    {"(5,5)", Tile("famousNetherlands", Dict({{"CurrentBoostTiles", List({})},
                                                              {"level", 6},
                                                              {"BoostedBuildingsIDs", List({"s"})}}))},
                    {"(6,6)", Tile("shop", Dict({{"UniqueIdentifier", "s"},
                                                 {"BoostedPercentage", 25},
                                                 {"maxEmployees", 20},
                                                 {"profit", Dict({{"Cash", Dec("1000")},
                                                                  {"Gold", Dec("3")},
                                                                  {"Note", "dropped"}})}}))},
                })}})},
    };
}

TEST(GameMigratorVersion10, RecomputesLandmarkBoostsAndTheBoostedStats) {
    StorageMap save = LandmarkSave();
    kor::GameMigratorVersion10().Migrate(save);
    // Refers into the save instead of copying, so it is valid only while the save and this grid
    // exist.
    const StorageMap& grid = MapAt(save, {"Island01", "IsometricGrid"});
    // Dereferences the result of At without a check, so it is meant for cells and keys that the
    // migrated save is known to hold.
    auto gridTile = [&](const char* cell, const char* key) { return *At(grid, {cell, "GridTile", key}); };

    EXPECT_EQ(gridTile("(10,10)", "CurrentBoostPercentage"), StorageValue(55)) << "famousJapan at level 4";
    EXPECT_EQ(gridTile("(20,20)", "CurrentBoostPercentage"), StorageValue(40)) << "famousItaly at level 0";
    // The table has no entry for level 11, so the percentage is not reset to 0 or lowered to that
    // of level 10.
    EXPECT_EQ(gridTile("(30,30)", "CurrentBoostPercentage"), StorageValue(77)) << "level 11 keeps its percentage";

    // p: 55 + 40 = 95, was 50; 300 people become 390.
    EXPECT_EQ(gridTile("(1,1)", "BoostedPercentage"), StorageValue(95));
    EXPECT_EQ(gridTile("(1,1)", "maxPeople"), StorageValue(390));
    // r: the same boost on a community building: happiness 90 becomes 117.
    EXPECT_EQ(gridTile("(2,2)", "BoostedPercentage"), StorageValue(95));
    EXPECT_EQ(gridTile("(2,2)", "happiness"), StorageValue(117));
    // q: 55 as before: untouched.
    EXPECT_EQ(gridTile("(3,3)", "maxPeople"), StorageValue(1));
    // Its identifier "gone" is in no landmark's list. That must not be read as a new boost of 0,
    // which would cut 180 people to 100.
    EXPECT_EQ(gridTile("(4,4)", "BoostedPercentage"), StorageValue(80));
    EXPECT_EQ(gridTile("(4,4)", "maxPeople"), StorageValue(180));

    // The island totals move by the change in each stat and are not summed afresh: Happiness 100 +
    // (117 - 90) = 127, Housing 1000 + (390 - 300) = 1090. Jobs was absent and is written as 0.
    EXPECT_EQ(*At(save, {"Island01", "IslandState"}), Dict({{"Happiness", 127}, {"Housing", 1090}, {"Jobs", 0}}));

    // The shop: famousNetherlands at level 6 gives 50, was 25; 20 jobs become 24, profit Cash 1000
    // becomes 1200 and Gold 3 becomes ceiling(3.6); the text entry is dropped.
    const StorageMap& shop = MapAt(save, {"Island02", "IsometricGrid", "(6,6)", "GridTile"});
    EXPECT_EQ(*shop.Find("BoostedPercentage"), StorageValue(50));
    EXPECT_EQ(*shop.Find("maxEmployees"), StorageValue(24));
    EXPECT_EQ(*shop.Find("profit"), Dict({{"Cash", Dec("1200")}, {"Gold", Dec("4")}}));
    // The printed form is checked too, so a result that prints with trailing decimals, such as
    // 1200.0, would fail.
    EXPECT_EQ(At(*shop.Find("profit")->AsDictionary(), {"Cash"})->ToString(), "1200");
    // The shop gained 24 - 20 = 4 jobs, added to a starting value of 0.
    EXPECT_EQ(*At(save, {"Island02", "IslandState", "Jobs"}), StorageValue(4)) << "a text counts as 0";

    // The global totals take the changes of both islands: 500 + 27, 2000 + 90 and 0 + 4. Had the
    // 64-bit 9 been read, GlobalJobs would be 13.
    EXPECT_EQ(*save.Find("GameState"),
              Dict({{"GlobalHappiness", 527}, {"GlobalHousing", 2090}, {"GlobalJobs", 4}}))
        << "a long total counts as 0";
}

TEST(GameMigratorVersion10, ASaveWithoutGameStateIsLeftAlone) {
    StorageMap save = LandmarkSave();
    save.Remove("GameState");
    // The snapshot has to be deep. If it shared nested dictionaries with the save, a change made
    // in place would appear on both sides and the comparison would pass.
    const StorageMap before = DeepCopy(save);
    kor::GameMigratorVersion10().Migrate(save);
    // Without GameState the islands are not migrated either, so percentages, boosts and stats all
    // keep their old values.
    EXPECT_EQ(save, before);

    // GameState alone is enough for the step to run. Missing totals start at 0, no island adds to
    // them, and the unrelated Level entry survives.
    StorageMap noIslands{{"GameState", Dict({{"Level", 3}})}};
    kor::GameMigratorVersion10().Migrate(noIslands);
    EXPECT_EQ(*noIslands.Find("GameState"),
              Dict({{"Level", 3}, {"GlobalHappiness", 0}, {"GlobalHousing", 0}, {"GlobalJobs", 0}}))
        << "the totals are written even when nothing changed";
}

TEST(GameMigratorVersion10, ABoostThatCannotBeUndoneFails) {
    StorageMap save = LandmarkSave();
    // Building "p" is due a boost of 95, which differs from -100, so its 300 people must be
    // recomputed. Dividing out -100 is a division by zero, and the error has to leave Migrate
    // instead of being swallowed.
    MapAt(save, {"Island01", "IsometricGrid", "(1,1)", "GridTile"}).Set("BoostedPercentage", -100);
    EXPECT_THROW(kor::GameMigratorVersion10().Migrate(save), std::overflow_error);
}

// ---- Step 11

TEST(GameMigratorVersion11, RemovesBuySignsThatNoBlockRefersTo) {
    // Builds a sign whose own index is (u, v); the grid keys below repeat the same pair.
    auto sign = [](std::int32_t u, std::int32_t v) { return Tile("BuySign", Dict({}), u, v); };
    // The sign at (10,12) is linked by a block, (20,12) by none, and (30,12) by a block whose V
    // has the wrong integer kind. The entry at (40,12) lacks a V in its own index. The block (2,1)
    // has no BuySignIndex at all and must simply be skipped.
    StorageMap save{
        {"Island03",
         Dict({{"Expansions", Dict({{"(1,1)", Dict({{"Unlocked", false}, {"BuySignIndex", Dict({{"U", 10}, {"V", 12}})}})},
                                    {"(2,1)", Dict({{"Unlocked", true}})},
                                    {"(3,1)", Dict({{"BuySignIndex", Dict({{"U", 30}, {"V", std::int64_t{12}}})}})}})},
               {"IsometricGrid",
                Dict({{"(10,12)", sign(10, 12)},
                      {"(20,12)", sign(20, 12)},
                      {"(30,12)", sign(30, 12)},
                      {"(40,12)", Dict({{"PrefabName", "BuySign"}, {"Index", Dict({{"U", 40}})}})},
                      {"(50,12)", Tile("buysign", Dict({}), 50, 12)}})}})},
    };
    kor::GameMigratorVersion11().Migrate(save);
    // An unreadable index has opposite effects on the two sides: in a block it protects no sign,
    // so (30,12) is removed, while in the sign itself it prevents removal, so (40,12) stays.
    EXPECT_EQ(Keys(MapAt(save, {"Island03", "IsometricGrid"})), (std::vector<std::string>{"(10,12)", "(40,12)", "(50,12)"}))
        << "linked, unreadable index and another prefab stay; a block index with a long V links nothing";
}

// ---- Step 12

TEST(GameMigratorVersion12, MovesExperienceOntoTheCurrentCurve) {
    // Experience is written as decimal text, which Dec turns into the stored value; the expected
    // text is compared with the printed result.
    struct Row {
        const char* what;
        std::int32_t level;
        const char* xp;
        const char* expected;
    };
    // The share f of the level already covered on the old curve C is carried over to the same
    // level on the current curve. In the row past the end, f = (12600 - 5000) / 3800 = 2, and 5000
    // + 3790 * 2 = 12580. Where C needs nothing for a level there is no span to divide by, and the
    // expected result is a fixed amount. Levels 0 and 151 lie outside the conversion and keep
    // their experience.
    const Row rows[] = {
        // f = 1000 / 3800; 5000 + 3790 * f = 5997.37.
        {"level 10 with 6000", 10, "6000", "5997"},
        // Below the start: 5000 + 3800 * 0.9 = 8420, f = 0.9, 5000 + 3790 * 0.9 = 8411.
        {"level 10 with 4000", 10, "4000", "8411"},
        {"level 10 past its end: not clamped", 10, "12600", "12580"},
        {"level 82, where C needs nothing", 82, "1", "113000000"},
        {"level 149, C's last equal pair", 149, "1100000000", "1110000000"},
        {"level 150", 150, "123", "1110000000"},
        {"level 151", 151, "123", "123"},
        {"level 0", 0, "123", "123"},
        {"level 1, halfway", 1, "125", "125"},
        // Level 13 spans 29000 to 34000 on C: f = 0.5; 16900 + 4700 * 0.5.
        {"level 13 halfway", 13, "31500", "19250"},
        // Three quarters into level 11 (8800 to 24000): 8790 + 3310 * 0.75 = 11272.5, halves to even.
        {"a half rounds to even", 11, "20200", "11272"},
    };
    for (const Row& row : rows) {
        // A new save per row, because Migrate overwrites the experience and a second pass would
        // convert it again.
        StorageMap save = LevelSave(row.level, Dec(row.xp));
        kor::GameMigratorVersion12().Migrate(save);
        EXPECT_EQ(StoredXP(save)->ToString(), row.expected) << row.what;
    }

    // The level must be a 32-bit integer. A 64-bit 10 is not converted, so the 6000 that becomes
    // 5997 in the first row stays here.
    StorageMap longLevel = LevelSave(std::int64_t{10}, Dec("6000"));
    const StorageMap before = DeepCopy(longLevel);
    kor::GameMigratorVersion12().Migrate(longLevel);
    EXPECT_EQ(longLevel, before);
}

}  // namespace
