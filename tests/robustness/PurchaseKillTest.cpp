// A player who buys houses loses no money and gets no house for free when the game is killed at any
// moment: the child (PurchasePlayer.cpp) saves every frame and once per purchase, and kills itself at
// a seeded random frame, before or after that frame's save, or in the middle of a purchase's payment
// or announcement (with a save made there); after every kill the folder's cash is the starting cash
// less exactly the price of the houses on its grid.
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

#include "currency/Currencies.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/storage/StorageTestSupport.h"
#include "robustness/PurchaseKillRecord.h"

extern char** environ;

namespace {

using kor::robustness::PurchaseKillRecord;

constexpr int Kills = 16;
// A purchase with its drop takes about twenty frames: three purchases a run.
constexpr int MaxKillFrame = 60;

unsigned SeedOfThisRun() {
    if (const char* given = std::getenv("KOR5_CRASH_SEED")) return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    std::random_device device;
    return device();
}

// Runs the player until it kills itself; the signal that ended it (0: it exited).
int RunPlayer(const std::string& folder, int killFrame, int moment) {
    std::string program = KOR5_PURCHASE_PLAYER;
    std::string frame = std::to_string(killFrame);
    std::string at = std::to_string(moment);
    std::vector<char*> argv{program.data(), const_cast<char*>(folder.c_str()), frame.data(), at.data(), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

struct Saved {
    bool setUp = false;
    int houses = 0;
    kor::Decimal cash;
};

Saved Read(const std::string& folder) {
    kor::StorageController::Initialize(folder);
    const kor::StorageDictionary& root = kor::StorageController::GameRoot();
    Saved saved;
    saved.setUp = root.Get<bool>(PurchaseKillRecord::SetUpKey, false);
    for (const kor::StorageMap::Entry& entry : *root.GetStorageDict("IsometricGrid").InternalDictionary()) {
        const kor::StorageMapPtr* tile = entry.Value.TryGet<kor::StorageMapPtr>();
        if (tile == nullptr || *tile == nullptr) continue;
        const kor::StorageValue* name = (*tile)->Find("PrefabName");
        if (name != nullptr && name->TryCopy<std::string>().value_or("") == "house") ++saved.houses;
    }
    const kor::StorageDictionary state = root.GetStorageDict("GameState");
    saved.cash = (kor::Currencies(state.GetStorageDict("EarnedBalance")) + kor::Currencies(state.GetStorageDict("GiftedBalance")))
                     .GetValue("Cash");
    kor::StorageController::Shutdown();
    return saved;
}

TEST(PurchaseKillTest, KilledWhileBuyingNeverPaysForNothingNorGivesForFree) {
    kor::testing::TempFolder temp;
    const std::string folder = temp / "Storage";
    const unsigned seed = SeedOfThisRun();
    std::printf("[ crash   ] seed %u (replay with KOR5_CRASH_SEED=%u)\n", seed, seed);
    std::fflush(stdout);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> frame(0, MaxKillFrame - 1);
    std::uniform_int_distribution<int> moments(0, 3);
    const char* momentNames[] = {" before its save", " after its save", " while paying", " while announcing"};
    int bought = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const int killFrame = frame(random);
        const int moment = moments(random);
        ASSERT_EQ(RunPlayer(folder, killFrame, moment), SIGKILL) << "kill " << kill;
        const Saved saved = Read(folder);
        ASSERT_TRUE(saved.setUp) << "kill " << kill;
        ASSERT_EQ(saved.cash, kor::Decimal(PurchaseKillRecord::StartCash - PurchaseKillRecord::HousePrice * saved.houses))
            << "kill " << kill << " at frame " << killFrame << momentNames[moment] << ": " << saved.houses
            << " houses on the grid, " << saved.cash.ToString() << " cash";
        bought = saved.houses;
    }
    // The runs bought houses: the kills caught purchases, not only an idle player.
    EXPECT_GT(bought, 0);
}

}  // namespace
