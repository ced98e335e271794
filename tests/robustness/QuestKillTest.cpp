// A player who collects quest rewards and closes the level-up popups they lead to neither loses a
// reward nor gets one twice when the game is killed at any moment: the child (QuestPlayer.cpp) saves
// every frame and kills itself at a seeded random frame, before or after that frame's save, or in the
// middle of a collection or of a level-up payment (with a save made there); after every kill and
// restart the folder's cash, with the level-up reward it keeps pending (paid at the next start), is
// the starting cash plus exactly one reward for each step of the roads ladder the saved quest has
// passed and one for each level the saved level has passed.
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
#include "robustness/QuestKillRecord.h"

extern char** environ;

namespace {

using kor::robustness::QuestKillRecord;

constexpr int Kills = 16;
constexpr int MaxKillFrame = 40;

unsigned SeedOfThisRun() {
    if (const char* given = std::getenv("KOR5_CRASH_SEED")) return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    std::random_device device;
    return device();
}

// Runs the player until it kills itself; the signal that ended it (0: it exited).
int RunPlayer(const std::string& folder, int killFrame, int moment) {
    std::string program = KOR5_QUEST_PLAYER;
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
    std::int32_t stepsCollected = 0;
    std::int32_t level = 1;
    kor::Decimal cash;
    kor::Decimal pendingCash;  // the level-up reward not yet paid
};

Saved Read(const std::string& folder) {
    kor::StorageController::Initialize(folder);
    const kor::StorageDictionary& root = kor::StorageController::GameRoot();
    Saved saved;
    saved.setUp = root.Get<bool>(QuestKillRecord::SetUpKey, false);
    saved.stepsCollected = root.GetStorageDict("QuestsManager")
                               .GetStorageDict("OngoingQuestsManager")
                               .GetStorageDict("OngoingQuests")
                               .GetStorageDict("roads")
                               .GetStorageDict("Target")
                               .Get<std::int32_t>("TargetIndex", 0);
    const kor::StorageDictionary state = root.GetStorageDict("GameState");
    saved.level = state.Get<std::int32_t>("Level", 1);
    saved.pendingCash = kor::Currencies(state.GetStorageDict("LevelUpReward")).GetValue("Cash");
    saved.cash = (kor::Currencies(state.GetStorageDict("EarnedBalance")) + kor::Currencies(state.GetStorageDict("GiftedBalance")))
                     .GetValue("Cash");
    kor::StorageController::Shutdown();
    return saved;
}

TEST(QuestKillTest, KilledWhileCollectingQuestsPaysEachRewardExactlyOnce) {
    kor::testing::TempFolder temp;
    const std::string folder = temp / "Storage";
    const unsigned seed = SeedOfThisRun();
    std::printf("[ crash   ] seed %u (replay with KOR5_CRASH_SEED=%u)\n", seed, seed);
    std::fflush(stdout);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> frame(0, MaxKillFrame - 1);
    std::uniform_int_distribution<int> moments(0, 3);
    const char* momentNames[] = {" before its save", " after its save", " while collecting", " while paying a level-up"};
    std::int32_t collected = 0;
    std::int32_t level = 1;
    for (int kill = 0; kill < Kills; ++kill) {
        const int killFrame = frame(random);
        const int moment = moments(random);
        ASSERT_EQ(RunPlayer(folder, killFrame, moment), SIGKILL) << "kill " << kill;
        const Saved saved = Read(folder);
        ASSERT_TRUE(saved.setUp) << "kill " << kill;
        std::int64_t levelRewards = 0;
        for (std::int32_t reached = 2; reached <= saved.level; ++reached) levelRewards += QuestKillRecord::LevelReward(reached);
        ASSERT_EQ(saved.level, 1 + saved.stepsCollected * QuestKillRecord::QuestExperience / QuestKillRecord::LevelExperience)
            << "kill " << kill;
        ASSERT_EQ(saved.cash + saved.pendingCash,
                  kor::Decimal(QuestKillRecord::StartCash + QuestKillRecord::QuestReward * saved.stepsCollected + levelRewards))
            << "kill " << kill << " at frame " << killFrame << momentNames[moment] << ": " << saved.stepsCollected
            << " steps collected, level " << saved.level << ", " << saved.cash.ToString() << " cash and "
            << saved.pendingCash.ToString() << " pending";
        // What a run collected stays collected.
        ASSERT_GE(saved.stepsCollected, collected) << "kill " << kill;
        collected = saved.stepsCollected;
        level = saved.level;
    }
    // The runs collected rewards and closed level-up popups: the kills caught collections and
    // payments, not only an idle player.
    EXPECT_GT(collected, 0);
    EXPECT_GT(level, 2);
}

}  // namespace
