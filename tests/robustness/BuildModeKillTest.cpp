// A player who stores houses in the warehouse and places them again loses none when the game is
// killed at any moment: the child (BuildModePlayer.cpp) saves every frame and kills itself at a
// seeded random frame, before or after that frame's save or in the middle of storing a house (with
// a save made as the house leaves the grid); after every kill the folder holds every house, each
// either on the grid or in the warehouse, never both and never neither.
//
// The seed is printed; KOR5_CRASH_SEED=<seed> replays the same kills.
#include <gtest/gtest.h>


#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/storage/StorageTestSupport.h"
#include "robustness/KillTestSupport.h"
#include "robustness/BuildModeKillRecord.h"

namespace {

using kor::robustness::BuildModeKillRecord;

constexpr int Kills = 24;
// A store and a placement with its drop take about twenty frames: three rounds.
constexpr int MaxKillFrame = 60;

struct Houses {
    int onGrid = 0;
    int inWarehouse = 0;
    bool setUp = false;
};

Houses Count(const std::string& folder) {
    kor::StorageController::Initialize(folder);
    const kor::StorageDictionary& root = kor::StorageController::GameRoot();
    Houses houses;
    houses.setUp = root.Get<bool>(BuildModeKillRecord::SetUpKey, false);
    houses.onGrid = kor::robustness::CountSavedTiles(root, "house");
    const kor::StorageDictionary warehouse = root.GetStorageDict("BuildingWarehouseManager");
    for (const char* list : {"StoredBuildings", "NewBuildings"})
        for (const kor::StorageDictionary& stored : warehouse.GetList<kor::StorageDictionary>(list))
            if (stored.Get<std::string>("name", std::string()) == "house") ++houses.inWarehouse;
    kor::StorageController::Shutdown();
    return houses;
}

TEST(BuildModeKillTest, KilledWhileStoringAndPlacingLosesNoBuilding) {
    kor::testing::TempFolder temp;
    const std::string folder = temp / "Storage";
    const unsigned seed = kor::robustness::KillSeed();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> frame(0, MaxKillFrame - 1);
    std::uniform_int_distribution<int> moments(0, 2);
    const char* momentNames[] = {" before its save", " after its save", " while storing"};
    int stored = 0;  // kills that found a house in the warehouse: the kills hit the moves
    for (int kill = 0; kill < Kills; ++kill) {
        const int killFrame = frame(random);
        const int moment = moments(random);
        ASSERT_EQ(kor::robustness::RunKilledPlayer(KOR5_BUILD_MODE_PLAYER, folder, killFrame, moment), SIGKILL) << "kill " << kill;
        const Houses houses = Count(folder);
        ASSERT_TRUE(houses.setUp) << "kill " << kill;
        ASSERT_EQ(houses.onGrid + houses.inWarehouse, BuildModeKillRecord::Houses)
            << "kill " << kill << " at frame " << killFrame << momentNames[moment] << ": "
            << houses.onGrid << " on the grid, " << houses.inWarehouse << " in the warehouse";
        if (houses.inWarehouse > 0) ++stored;
    }
    // The kills caught the player in the middle of its moves, not only between them.
    EXPECT_GT(stored, 0);
}

}  // namespace
