/*
 * Runs the twelve game migration steps as a chain on whole saves, both directly through Migrator
 * and through StorageController's replacement of the game root. A hand-built first-version save
 * and its expected result form the fixed pair; other tests start part-way by setting
 * "_migration_version_" or corrupt a value. That key decides which steps run, so it has to be set
 * before migrating. The fixture writes the layouts that step 2 reads before a test migrates
 * anything. A step that throws surfaces as a MigrationException with the cause inside, and the old
 * game root must survive untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "MigrationTestSupport.h"
#include "foundation/migrations/MigrationException.h"
#include "foundation/migrations/Migrator.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageTestSupport.h"
#include "foundation/migrations/GameMigratorVersion2.h"

namespace {

using kor::Decimal;
using kor::MigrationException;
using kor::Migrator;
using kor::Storage;
using kor::StorageController;
using kor::StorageMap;
using kor::StorageMapPtr;
using kor::StorageValue;
using kor::testing::Dec;
using kor::testing::DeepCopy;
using kor::testing::Dict;
using kor::testing::List;
using kor::testing::MapAt;
using kor::testing::ScopedContentRoot;
using kor::testing::TempFolder;
using kor::testing::Tile;

// Island01 of 2 x 1 blocks. Block (0,0): a row of water, a row of beach, then six rows of four
// grass cells and four cells without a surface: Water 8, Beach 8, Grass 24, met in this order.
constexpr const char* TestLayouts = R"({
  "_islandSetups": [
    {"_island": "Island01", "_size": {"u": 16, "v": 8},
     "_tiles": ["WWWWWWWWSSSSSSSS", "BBBBBBBBSSSSSSSS", "GGGG....SSSSSSSS", "GGGG....SSSSSSSS",
                "GGGG....SSSSSSSS", "GGGG....SSSSSSSS", "GGGG....SSSSSSSS", "GGGG....SSSSSSSS"],
     "_expansions": [{"_index": {"u": 0, "v": 0}}, {"_index": {"u": 1, "v": 0}}]}
  ]})";

// Island01's blocks: (0,0) bought, (1,0) for sale behind the sign at (12,4).
StorageValue Island01Expansions() {
    // Step 2 counts the cells of the unlocked block alone: (0,0) has 64 cells, 24 of them without
    // a surface, which leaves 8 + 8 + 24 = 40. Step 11 keeps a BuySign that a BuySignIndex here
    // refers to, so the sign at (12,4) stays and the one at (9,9) goes.
    return Dict({{"(0,0)", Dict({{"Unlocked", true}})},
                 {"(1,0)", Dict({{"Unlocked", false}, {"BuySignIndex", Dict({{"U", 12}, {"V", 4}})}})}});
}

// The landmark at (3,3), boosting the house at (6,6).
StorageValue Landmark(std::int32_t level, std::int32_t boostPercentage) {
    // The entry in BoostedBuildingsIDs equals the UniqueIdentifier that House sets and ties the
    // two tiles together, so both have to change together.
    return Tile("famousJapan",
                Dict({{"CurrentBoostTiles", List({})},
                      {"level", level},
                      {"CurrentBoostPercentage", boostPercentage},
                      {"BoostedBuildingsIDs", List({"house-1"})}}),
                3, 3);
}

// maxPeople already includes the boost, so a new percentage rescales it: 300 at 50 percent is a
// base of 200, and 200 at 55 percent is 310.
StorageValue House(std::int32_t boostedPercentage, std::int32_t maxPeople) {
    return Tile("house01",
                Dict({{"UniqueIdentifier", "house-1"},
                      {"BoostedPercentage", boostedPercentage},
                      {"maxPeople", maxPeople},
                      {"level", 1}}),
                6, 6);
}

// A save of the first game version: no "_migration_version_", with something for every step.
StorageMap FirstVersionSave() {
    // The values meet the steps' conditions: State 1 with CurrentIsland -1 triggers the airship
    // reset, the flat reward has the number and list keys step 5 asks for, and XP 5052 is a fifth
    // into level 10 on the old formula with a profit of 60. Changing one of them means recomputing
    // CurrentVersionSave.
    return StorageMap{
        {"WorldMap", Dict({{"Airship", Dict({{"State", 1},
                                             {"CurrentIsland", -1},
                                             {"FromIsland", -1},
                                             {"ToIsland", -1},
                                             {"TravelDuration", 12.5},
                                             {"TravelUpspeedableProcess", Dict({{"Start", 1.0}})}})}})},
        {"GameStats", Dict({{"GlobalProfitPerHour", Dict({{"XP", Dec("60")}})},
                            {"NumberOfUnlockedElements", 10},
                            {"NumberOfUnlockedLandElements", 7}})},
        {"GameState", Dict({{"Level", 10},
                            {"EarnedBalance", Dict({{"XP", Dec("5052")}, {"Cash", Dec("100")}})},
                            {"GlobalHappiness", 500},
                            {"GlobalHousing", 2000},
                            {"GlobalJobs", 40}})},
        {"TreasureChestManager", Dict({{"UnconsumedRewards", List({Dict({{"TreasureChestType", 1},
                                                                          {"LevelUps", 0},
                                                                          {"Cranes", 1},
                                                                          {"SilverKeys", 0},
                                                                          {"GoldKeys", 2},
                                                                          {"Cash", 250},
                                                                          {"Gold", 0},
                                                                          {"XP", 30},
                                                                          {"CashBuildings", List({"house01"})},
                                                                          {"GoldBuildings", List({})}})})}})},
        {"OneTimeOfferManager", Dict({{"Enabled", true}, {"CurrentDiscount", Dec("0.2")}, {"Other", 1}})},
        {"Island01",
         Dict({{"Expansions", Island01Expansions()},
               {"IsometricGrid",
                Dict({{"(3,3)", Landmark(2, 20)},
                      {"(5,5)", Tile("waterbuoy", Dict({}), 5, 5)},
                      {"(12,4)", Tile("BuySign", Dict({}), 12, 4)},
                      {"(9,9)", Tile("BuySign", Dict({}), 9, 9)},
                      {"(6,6)", House(50, 300)}})},
               {"IslandState", Dict({{"Happiness", 10}, {"Housing", 300}, {"Jobs", 0}})}})},
    };
}

// What the twelve steps make of it.
StorageMap CurrentVersionSave() {
    // XP goes through three conversions that keep its fraction of the level: 772 + 163 * 0.2 =
    // 804.6, then 5000 + 3800 * 0.2 = 5760, then 5000 + 3790 * 0.2 = 5758. The 40 unlocked
    // elements are the sum of the three surface counts and replace the stored 10;
    // NumberOfUnlockedLandElements is gone.
    return StorageMap{
        // Step 1: hovering at no island: landed on the first.
        {"WorldMap", Dict({{"Airship", Dict({{"State", 2},
                                             {"CurrentIsland", 0},
                                             {"FromIsland", -1},
                                             {"ToIsland", -1},
                                             {"TravelDuration", std::numeric_limits<double>::lowest()}})}})},
        // Step 2: block (0,0) of Island01 counted.
        {"GameStats", Dict({{"GlobalProfitPerHour", Dict({{"XP", Dec("60")}})},
                            {"NumberOfUnlockedElements", 40},
                            {"UnlockedSurfaceTypeCounts", Dict({{"Water", 8}, {"Beach", 8}, {"Grass", 24}})}})},
        // Steps 3, 4 and 12: a fifth into level 10 on every curve: 804.6, 5760, then 5758.
        // Step 10: the house's 10 more people.
        {"GameState", Dict({{"Level", 10},
                            {"EarnedBalance", Dict({{"XP", Dec("5758")}, {"Cash", Dec("100")}})},
                            {"GlobalHappiness", 500},
                            {"GlobalHousing", 2010},
                            {"GlobalJobs", 40}})},
        // Step 5.
        {"TreasureChestManager",
         Dict({{"UnconsumedRewards",
                List({Dict({{"TreasureChestType", 1},
                            {"Reward", Dict({{"Currencies", Dict({{"Crane", Decimal(1)},
                                                                  {"SilverKey", Decimal(0)},
                                                                  {"GoldKey", Decimal(2)},
                                                                  {"Cash", Decimal(250)},
                                                                  {"Gold", Decimal(0)},
                                                                  {"XP", Decimal(30)},
                                                                  {"LevelUp", Decimal(0)}})},
                                             {"Buildings", List({"house01"})}})}})})}})},
        // Step 6.
        {"OneTimeOfferManager",
         Dict({{"Other", 1}, {"OneTimeOfferBuilding", Dict({{"Enabled", true}, {"CurrentDiscount", Dec("0.2")}})}})},
        {"Island01",
         Dict({{"Expansions", Island01Expansions()},
               // Step 8 doubles the landmark's level to 4, step 9 removes the buoy, step 10 sets the
               // landmark to 55 and re-boosts the house from 50 to 55 (300 to 310 people), step 11
               // removes the sign that no block refers to.
               {"IsometricGrid",
                Dict({{"(3,3)", Landmark(4, 55)},
                      {"(12,4)", Tile("BuySign", Dict({}), 12, 4)},
                      {"(6,6)", House(55, 310)}})},
               {"IslandState", Dict({{"Happiness", 10}, {"Housing", 310}, {"Jobs", 0}})}})},
        // Step 7.
        {"FirstVersion", Dict({{"Major", 0}, {"Minor", 0}, {"Revision", 0}})},
        {"_migration_version_", 12},
    };
}

class GameMigrationChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Step 2 throws when it finds no layouts, so they are in place before the controller
        // starts.
        _content.WriteParameters(TestLayouts);
        StorageController::Initialize(std::nullopt);
    }
    void TearDown() override { StorageController::Shutdown(); }

    // Produces the text that ReplaceGameRootFromString takes: the game root sits under "GameRoot"
    // in an outer map. The deep copy keeps the caller's nested maps, which are held by shared
    // pointer, out of that structure.
    static std::string SaveText(const StorageMap& gameRoot) {
        auto cloud = std::make_shared<StorageMap>();
        cloud->Set("GameRoot", StorageValue(std::make_shared<StorageMap>(DeepCopy(gameRoot))));
        return Storage::DictToString(cloud);
    }

    // Declaration order matters: _content takes the folder's path when it is constructed, and on
    // destruction it goes first, before the folder it points to. TearDown has already shut the
    // controller down by then.
    TempFolder _contentFolder;
    ScopedContentRoot _content{_contentFolder.Path()};
};

TEST_F(GameMigrationChainTest, AFirstVersionSaveEndsAtTheCurrentVersion) {
    ASSERT_EQ(Migrator::LatestGameMigrationVersion(), 12);
    std::vector<std::string> names;
    for (const auto& step : Migrator::GameMigrators()) names.emplace_back(step->Name());
    EXPECT_EQ(names.front(), "GameMigratorVersion1");
    // Indexes start at zero, so 9 holds step 10. In a list sorted as text, step 10 would sit at
    // index 1.
    EXPECT_EQ(names[9], "GameMigratorVersion10");
    EXPECT_EQ(names.back(), "GameMigratorVersion12");

    StorageMap root = FirstVersionSave();
    Migrator::CreateGameMigrator(root).Migrate();
    EXPECT_EQ(root, CurrentVersionSave());

    // The version key stops a second application of steps that are not idempotent.
    const StorageMap migrated = DeepCopy(root);
    // If the steps ran again, step 8 would double the landmark's level from 4 to 8.
    Migrator::CreateGameMigrator(root).Migrate();
    EXPECT_EQ(root, migrated);
}

TEST_F(GameMigrationChainTest, ReplacingTheGameRootMigratesTheDownloadedSave) {
    // Here the save is written to text and parsed before it is migrated, so numbers have to keep
    // their kinds on the way: several steps skip a value that is stored as another kind.
    StorageController::ReplaceGameRootFromString(SaveText(FirstVersionSave()));
    EXPECT_EQ(*StorageController::GameRoot().InternalDictionary(), CurrentVersionSave());

    // The migrated save travels with its version and is not migrated again when it comes back.
    std::string text = StorageController::StorageToString(StorageController::CloudStorageRoot());
    StorageController::ReplaceGameRootFromString(text);
    EXPECT_EQ(*StorageController::GameRoot().InternalDictionary(), CurrentVersionSave());

    StorageController::ReplaceGameRootFromString("");
    EXPECT_EQ(*StorageController::GameRoot().InternalDictionary(), (StorageMap{{"_migration_version_", 12}}))
        << "a new player's empty root: nothing to change";
}

TEST_F(GameMigrationChainTest, ASaveHalfwayThroughRunsOnlyTheStepsItHasNotBeenThrough) {
    // At version 9 the landmark levels were already doubled and the buoys removed.
    StorageMap root = FirstVersionSave();
    // Version 9 makes step 10 the first to run. The rest of the save is still that of the first
    // version, so whatever an earlier step would have changed shows that it was skipped.
    root.Set("_migration_version_", 9);
    // 380 into level 10 is a tenth of table C's width of 3800; on D the width is 3790, which gives
    // 5379. The value has to lie on C because steps 3 and 4 do not run.
    MapAt(root, {"GameState", "EarnedBalance"}).Set("XP", Dec("5380"));
    Migrator::CreateGameMigrator(root).Migrate();
    // Step 8 would have made this 4. Step 10 goes by the level it finds: 45 percent at level 2
    // here, 55 at level 4 in the full chain, whatever the stored 20 says.
    EXPECT_EQ(*kor::testing::At(root, {"Island01", "IsometricGrid", "(3,3)", "GridTile", "level"}), StorageValue(2));
    EXPECT_EQ(*kor::testing::At(root, {"Island01", "IsometricGrid", "(3,3)", "GridTile", "CurrentBoostPercentage"}),
              StorageValue(45))
        << "famousJapan at level 2";
    EXPECT_TRUE(MapAt(root, {"Island01", "IsometricGrid"}).Contains("(5,5)")) << "step 9 did not run again";
    EXPECT_FALSE(MapAt(root, {"Island01", "IsometricGrid"}).Contains("(9,9)")) << "step 11 ran";
    EXPECT_FALSE(root.Contains("FirstVersion")) << "step 7 did not run";
    EXPECT_EQ(*kor::testing::At(root, {"GameState", "EarnedBalance", "XP"}), Dec("5379"))
        << "only step 12: a tenth into level 10 on C is 5000 + 379 on D";
    EXPECT_EQ(*root.Find("_migration_version_"), StorageValue(12));
}

TEST_F(GameMigrationChainTest, AFailingStepLeavesTheGameRootAsItWas) {
    // Marks the current root, so that a replacement by one of the saves below can be told from the
    // original.
    StorageController::GameRoot().Set("Current", 1);
    StorageMapPtr gameRoot = StorageController::GameRoot().InternalDictionary();
    // gameRoot points at the live map and would follow an edit to it, so the contents to compare
    // with need a deep copy.
    const StorageMap before = DeepCopy(*gameRoot);

    struct Row {
        const char* what;
        std::function<void(StorageMap&)> corrupt;
        std::string message;
        std::string inner;  // empty: no inner error
    };
    const std::vector<Row> rows = {
        {"a treasure reward that already has its record",
         [](StorageMap& root) {
             // The save has no version key, so steps 1 to 4 have already changed the downloaded
             // map when step 5 fails at 4->5; their work must be thrown away as well.
             MapAt(root, {"TreasureChestManager"}).Find("UnconsumedRewards")->AsList()->front().AsDictionary()->Set("Reward", 1);
         },
         "Game Migrator 'GameMigratorVersion5' failed! currentVersion=4->5, MigrationVersion=0, Migrators.Count=12",
         "An item with the same key has already been added. Key: Reward"},
        {"a boost of -100 percent, halfway through",
         [](StorageMap& root) {
             root.Set("_migration_version_", 9);
             // The rescaling divides by 100 plus the old percentage, which is 150 in the full
             // chain and 0 here, so there is no integer to store. The 45 in the message is the
             // landmark's percentage at level 2, as step 8 is skipped.
             MapAt(root, {"Island01", "IsometricGrid", "(6,6)", "GridTile"}).Set("BoostedPercentage", -100);
         },
         "Game Migrator 'GameMigratorVersion10' failed! currentVersion=9->10, MigrationVersion=9, Migrators.Count=12",
         "A boosted stat of 300 re-boosted from -100% to 45% is not a 32-bit integer."},
        {"experience beyond the decimal range",
         [](StorageMap& root) {
             root.Set("_migration_version_", 11);
             MapAt(root, {"GameState"}).Set("Level", 80);
             // Starting at version 11 leaves step 12 alone to meet this value. The largest Decimal
             // has no room above it, so the step's arithmetic leaves the range.
             MapAt(root, {"GameState", "EarnedBalance"}).Set("XP", Decimal::MaxValue);
         },
         "Game Migrator 'GameMigratorVersion12' failed! currentVersion=11->12, MigrationVersion=11, Migrators.Count=12",
         "Value was either too large or too small for a Decimal."},
        {"a migration version stored as a long",
         [](StorageMap& root) { root.Set("_migration_version_", std::int64_t{3}); },
         "Game Migration failed! MigrationVersion has been corrupted! Expected int between 0 and 12, Found 3 ", ""},
    };
    for (const Row& row : rows) {
        StorageMap save = FirstVersionSave();
        row.corrupt(save);
        try {
            StorageController::ReplaceGameRootFromString(SaveText(save));
            ADD_FAILURE() << row.what << ": no error";
        } catch (const MigrationException& error) {
            EXPECT_EQ(std::string(error.what()), row.message) << row.what;
            std::string inner;
            // Inner() is an exception_ptr and has to be rethrown to read its text. It is null for
            // the version stored as a long: 3 lies between 0 and 12, so its kind is refused before
            // a step runs, and inner stays empty.
            if (error.Inner()) {
                try {
                    std::rethrow_exception(error.Inner());
                } catch (const std::exception& innerError) {
                    inner = innerError.what();
                }
            }
            EXPECT_EQ(inner, row.inner) << row.what;
        }
        // Compares pointers, not contents: code that holds the old map must still be looking at
        // the live root. The next check covers what is in it.
        EXPECT_EQ(StorageController::GameRoot().InternalDictionary(), gameRoot) << row.what;
        EXPECT_EQ(*gameRoot, before) << row.what;
    }
}

TEST_F(GameMigrationChainTest, WithoutItsParametersStepTwoFailsTheReplacement) {
    TempFolder empty;
    // Points the content root at an empty folder for this test, in place of the one the fixture
    // filled.
    ScopedContentRoot noAssets(empty.Path());
    StorageMapPtr gameRoot = StorageController::GameRoot().InternalDictionary();
    // The empty text fails just like the full save, so step 2 needs its parameters even when there
    // is no island to count.
    for (const std::string& text : {std::string(), SaveText(FirstVersionSave())}) {
        try {
            StorageController::ReplaceGameRootFromString(text);
            ADD_FAILURE() << "no error";
        } catch (const MigrationException& error) {
            EXPECT_STREQ(error.what(),
                         "Game Migrator 'GameMigratorVersion2' failed! currentVersion=1->2, MigrationVersion=0, "
                         "Migrators.Count=12");
            try {
                std::rethrow_exception(error.Inner());
            } catch (const std::runtime_error& inner) {
                EXPECT_EQ(std::string(inner.what()), kor::GameMigratorVersion2::MissingParametersMessage);
            }
        }
        EXPECT_EQ(StorageController::GameRoot().InternalDictionary(), gameRoot);
    }
}

}  // namespace
