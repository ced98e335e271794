// A player who stores houses in the warehouse and places them again loses none when the game is
// killed at any moment: the child (BuildModePlayer.cpp) saves every frame and kills itself at a
// seeded random frame, before or after that frame's save or in the middle of storing a house (with
// a save made as the house leaves the grid); after every kill the folder holds every house, each
// either on the grid or in the warehouse, never both and never neither.
//
// The seed is printed; KOR5_CRASH_SEED=<seed> replays the same kills.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/storage/StorageTestSupport.h"
#include "robustness/BuildModeKillRecord.h"

extern char** environ;

namespace {

using kor::robustness::BuildModeKillRecord;

constexpr int Kills = 24;
// A store and a placement with its drop take about twenty frames: three rounds.
constexpr int MaxKillFrame = 60;

unsigned SeedOfThisRun() {
    if (const char* given = std::getenv("KOR5_CRASH_SEED")) return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    std::random_device device;
    return device();
}

// Runs the player until it kills itself; the signal that ended it (0: it exited).
int RunPlayer(const std::string& folder, int killFrame, int moment) {
    std::string program = KOR5_BUILD_MODE_PLAYER;
    std::string frame = std::to_string(killFrame);
    std::string after = std::to_string(moment);
    std::vector<char*> argv{program.data(), const_cast<char*>(folder.c_str()), frame.data(), after.data(), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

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
    for (const kor::StorageMap::Entry& entry : *root.GetStorageDict("IsometricGrid").InternalDictionary()) {
        const kor::StorageMapPtr* tile = entry.Value.TryGet<kor::StorageMapPtr>();
        if (tile == nullptr || *tile == nullptr) continue;
        const kor::StorageValue* name = (*tile)->Find("PrefabName");
        if (name != nullptr && name->TryCopy<std::string>().value_or("") == "house") ++houses.onGrid;
    }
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
    const unsigned seed = SeedOfThisRun();
    std::printf("[ crash   ] seed %u (replay with KOR5_CRASH_SEED=%u)\n", seed, seed);
    std::fflush(stdout);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> frame(0, MaxKillFrame - 1);
    std::uniform_int_distribution<int> moments(0, 2);
    const char* momentNames[] = {" before its save", " after its save", " while storing"};
    int stored = 0;  // kills that found a house in the warehouse: the kills hit the moves
    for (int kill = 0; kill < Kills; ++kill) {
        const int killFrame = frame(random);
        const int moment = moments(random);
        ASSERT_EQ(RunPlayer(folder, killFrame, moment), SIGKILL) << "kill " << kill;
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
