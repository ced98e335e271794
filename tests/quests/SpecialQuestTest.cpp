/*
 * Checks a quest that is bought, runs against a deadline and must keep its state across saves. A
 * test starts the game, builds the quest with NewQuest and starts it; Pass then moves the clock,
 * and earned Fish move the progress. To reload, the quest is saved and destroyed before
 * RestartQuestGame, and NewQuest then reads the stored state. That order matters because the quest
 * is built on the factory and game state which the restart replaces.
 */
#include <gtest/gtest.h>

#include <memory>

#include "QuestTestSupport.h"
#include "quests/SpecialQuest.h"

namespace kor {
namespace {

using testing::QuestConfig;

// Five fish are needed within 1800 seconds, or 30 minutes, after a payment of 100 Cash; the tests'
// times and amounts follow from these.
constexpr std::string_view FishingConfig =
    "fishingQuest.identifier=fishing\nfishingQuest.questType=fishingEvent\nfishingQuest.randomTargets=[5]\n"
    "fishingQuest.randomRewards=[Gold,3]\nfishingQuest.durationSeconds=1800\nfishingQuest.startCost=Cash,100\n";

class SpecialQuestTest : public testing::QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        _runner = std::make_unique<RoutineRunner>("SpecialQuestRunner");
    }
    void TearDown() override {
        // The quest goes before the runner and the factory it was built with; the base class ends
        // the factory.
        _quest.reset();
        _runner.reset();
        QuestTest::TearDown();
    }
    SpecialQuest& NewQuest() {
        // Without this, the new quest would be constructed while the old one still existed, since
        // assignment destroys the old one only afterwards.
        _quest.reset();
        _quest = std::make_unique<SpecialQuest>(QuestStorage(), _config.Special("fishingQuest"), Factory(), State(),
                                                *_runner);
        return *_quest;
    }
    void Save() { StorageController::GameRoot().Set("Fishing", _quest->Serialize()); }
    // Saves the quest and starts the game again; the quest goes first, with the game it followed.
    void SaveAndRestart() {
        Save();
        _quest.reset();
        RestartQuestGame();
    }
    // Before the first Save there is no "Fishing" entry, and the empty dictionary gives a quest
    // that hasn't started.
    static StorageDictionary QuestStorage() {
        return StorageController::GameRoot().Contains("Fishing") ? StorageController::GameRoot().GetStorageDict("Fishing")
                                                                  : StorageDictionary();
    }

    QuestConfig _config{FishingConfig};
    std::unique_ptr<RoutineRunner> _runner;
    std::unique_ptr<SpecialQuest> _quest;
};

TEST_F(SpecialQuestTest, StartingPaysOnceAndSetsTheDeadline) {
    StartQuestGame();
    SpecialQuest& quest = NewQuest();
    EXPECT_FALSE(quest.IsActive());
    // A quest that hasn't started reports a hugely negative time left, not zero.
    EXPECT_LT(quest.TimeLeft(), TimeSpan::FromDays(-100000));
    int started = 0;
    quest.StartedEvent += [&started] { ++started; };
    const Decimal cash = State().Balance().GetValue("Cash");
    EXPECT_TRUE(quest.StartQuest());
    // A repeated start also returns true, but takes no second payment and raises no second event.
    EXPECT_TRUE(quest.StartQuest());
    EXPECT_EQ(State().Balance().GetValue("Cash"), cash - Decimal(100));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(quest.EndTime(), quest.StartTime().AddSeconds(1800));
    // No frame has run since the start, so the full 30 minutes remain.
    EXPECT_EQ(quest.TimeLeft(), TimeSpan::FromMinutes(30));
    // The catch counts from the start.
    State().EarnCurrencies(Currencies("Fish", Decimal(5)), CurrenciesEarnedReason::Fishing, NoFlight());
    EXPECT_TRUE(quest.CanCollect());
}

TEST_F(SpecialQuestTest, ASaveWithTenMinutesLeftLoadedTwentyMinutesLaterExpiresAtOnce) {
    StartQuestGame();
    ASSERT_TRUE(NewQuest().StartQuest());
    Pass(20 * 60);
    Save();
    // Destroyed with 10 minutes left, so the quest can't expire by itself while the clock moves to
    // 40 minutes after the start; the loaded one has to notice.
    _quest.reset();
    Pass(20 * 60);
    RestartQuestGame();
    SpecialQuest& loaded = NewQuest();
    // Expiry doesn't end the active state: both flags are true together.
    EXPECT_TRUE(loaded.IsActive());
    // The deadline routine's first step ran inside the construction and found the deadline passed.
    EXPECT_TRUE(loaded.IsExpired());
    Save();
    // The default is false, so this also fails if the flag wasn't written.
    EXPECT_TRUE(QuestStorage().Get<bool>(SpecialQuest::IsExpiredKey, false));
}

TEST_F(SpecialQuestTest, AQuestRunningAtSaveExpiresOnTimeAfterTheReload) {
    StartQuestGame();
    ASSERT_TRUE(NewQuest().StartQuest());
    Pass(10 * 60);
    SaveAndRestart();
    SpecialQuest& loaded = NewQuest();
    int expired = 0;
    loaded.ExpiredEvent += [&expired] { ++expired; };
    EXPECT_FALSE(loaded.IsExpired());
    // 10 minutes before the save and 19 after make 29, one short of the deadline; the next 61
    // seconds pass it by one.
    Pass(19 * 60);
    EXPECT_FALSE(loaded.IsExpired());
    Pass(61);
    EXPECT_TRUE(loaded.IsExpired());
    // Another minute past the deadline shows that the event isn't raised again.
    Pass(60);
    EXPECT_EQ(expired, 1);
}

TEST_F(SpecialQuestTest, ACompletedQuestReloadedRunsNoDeadline) {
    StartQuestGame();
    SpecialQuest& quest = NewQuest();
    ASSERT_TRUE(quest.StartQuest());
    State().EarnCurrencies(Currencies("Fish", Decimal(5)), CurrenciesEarnedReason::Fishing, NoFlight());
    quest.Quest().Collect(NoFlight());
    ASSERT_TRUE(quest.IsCompleted());
    Save();
    _quest.reset();
    // An hour is well past the 30-minute deadline, so a completed quest that still watched it
    // would expire after loading.
    Pass(3600);
    RestartQuestGame();
    SpecialQuest& loaded = NewQuest();
    // Gives a deadline routine, if one had been started, a frame in which to act.
    Pass(10);
    EXPECT_TRUE(loaded.IsCompleted());
    EXPECT_FALSE(loaded.IsExpired());
}

}  // namespace
}  // namespace kor
