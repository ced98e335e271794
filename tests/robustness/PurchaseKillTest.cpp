// A player who buys houses loses no money and gets no house for free when the game is killed at any
// moment: the child (PurchasePlayer.cpp) saves every frame and once per purchase, and kills itself at
// a seeded random frame, before or after that frame's save, or in the middle of a purchase's payment
// or announcement (with a save made there); after every kill the folder's cash is the starting cash
// less exactly the price of the houses on its grid.
//
// The seed is printed; KOR5_CRASH_SEED=<seed> replays the same kills.
#include <gtest/gtest.h>


#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "currency/Currencies.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/storage/StorageTestSupport.h"
#include "robustness/KillTestSupport.h"
#include "robustness/PurchaseKillRecord.h"

namespace {

using kor::robustness::PurchaseKillRecord;

constexpr int Kills = 16;
// A purchase with its drop takes about twenty frames: three purchases a run.
constexpr int MaxKillFrame = 60;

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
    saved.houses = kor::robustness::CountSavedTiles(root, "house");
    const kor::StorageDictionary state = root.GetStorageDict("GameState");
    saved.cash = (kor::Currencies(state.GetStorageDict("EarnedBalance")) + kor::Currencies(state.GetStorageDict("GiftedBalance")))
                     .GetValue("Cash");
    kor::StorageController::Shutdown();
    return saved;
}

TEST(PurchaseKillTest, KilledWhileBuyingNeverPaysForNothingNorGivesForFree) {
    kor::testing::TempFolder temp;
    const std::string folder = temp / "Storage";
    const unsigned seed = kor::robustness::KillSeed();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> frame(0, MaxKillFrame - 1);
    std::uniform_int_distribution<int> moments(0, 3);
    const char* momentNames[] = {" before its save", " after its save", " while paying", " while announcing"};
    int bought = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const int killFrame = frame(random);
        const int moment = moments(random);
        ASSERT_EQ(kor::robustness::RunKilledPlayer(KOR5_PURCHASE_PLAYER, folder, killFrame, moment), SIGKILL) << "kill " << kill;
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
