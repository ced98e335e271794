// The daily rewards on the trusted clock of the frame harness: the streak running over consecutive
// days, breaking on a missed day and moving to the next streak after its last day; rewards kept until
// collected; the video doubling and the doubling after a wait without a video; the gates of level and
// initial tutorial; the reminders planned; and the video that cannot start or never ends.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DailyRewardsTestSupport.h"
#include "foundation/time/AntiCheatDateTime.h"

namespace kor {
// Failures name the currency and amount.
inline void PrintTo(const Currency& currency, std::ostream* out) { *out << currency.ToString(); }
}  // namespace kor

namespace kor::testing {
namespace {

Currency C(const char* name, int amount) { return Currency(name, Decimal(amount)); }

// Collects the flying-icon counts of every balance change.
struct FlightRecorder {
    // The handler is bound to this object's address, so the recorder must stay where it was built,
    // and the state must outlive it. The destructor binds a second handler and relies on two
    // bindings of the same object and method comparing equal.
    explicit FlightRecorder(GameState& state) : _state(&state) { state.BalanceChangedEvent += Handler(); }
    ~FlightRecorder() { _state->BalanceChangedEvent -= Handler(); }
    GameState::BalanceChangedEventHandler Handler() {
        return GameState::BalanceChangedEventHandler::Bind(this, &FlightRecorder::OnChanged);
    }
    void OnChanged(const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data) {
        // New minus old makes a payment positive. Each balance event adds one entry, so the order
        // of Changes is the order of payment.
        Changes.push_back({newBalance - oldBalance, data.AmountOfFlyingCurrencies()});
    }
    struct Change {
        Currencies delta;
        int icons;
    };
    std::vector<Change> Changes;

private:
    GameState* _state;
};

TEST_F(DailyRewardsTest, TheFirstLapseOfAPlayerIsAResetAndOpensThePopupAtOnceWithAVideoReady) {
    ReachLevel3();
    FakeVideoPlacement& video = Video();
    // Set directly, which raises no availability event: the manager finds the video ready while it
    // is being constructed.
    video.Ready = true;
    DailyRewardsManager& manager = StartManager(&video);
    EXPECT_TRUE(manager.IsEnabled());
    // The first lapse counts as a reset and a reset moves to the next streak, so a new player
    // begins with streakB and not with streakA.
    EXPECT_EQ(manager.StreakIndex(), 1);
    EXPECT_EQ(manager.DayIndex(), 0);
    // Index 1 of two streaks: the second, the 7-day one.
    EXPECT_EQ(manager.Streak().size(), 7u);
    EXPECT_EQ(manager.StoredRewards(), std::vector<Currency>{C("Cash", 10)});
    ASSERT_TRUE(manager.EndTimestampUTC().has_value());
    // The day ends at the next UTC midnight, whatever the hour of the start.
    EXPECT_EQ(*manager.EndTimestampUTC(), DateTime(2024, 1, 2, DateTimeKind::Utc));
    const auto popups = TakeDailyPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->DayIndex(), 0);
    EXPECT_EQ(popups[0]->TodaysReward(), C("Cash", 10));
    EXPECT_EQ(popups[0]->Streak().size(), 7u);
    // Once shown this start, a video becoming ready opens nothing more.
    EXPECT_EQ(video.Listeners(), 0u);
}

// Starts of the game on the days of a streak; each row is one start, some hours after the previous.
struct StreakStep {
    const char* what;
    double hoursLater;
    // Keeps growing and is not wrapped; the streak played is the index modulo the two configured
    // ones. 1 and 3 give streakB (Cash 10 first), 2 gives streakA (Cash 100 first).
    int streakIndex;
    int dayIndex;
    std::vector<Currency> stored;
    bool collect;
    int streaksCompleted;  // after the collection
};

TEST_F(DailyRewardsTest, StreakAdvancesOnConsecutiveDaysAndResetsOnAMissedDayOrAfterItsLastDay) {
    ReachLevel3();
    FakeVideoPlacement& video = Video();
    video.Ready = true;
    // The clock starts at midnight of January 1, so the rows fall on January 1, 2 and 3 at 10:00,
    // January 5 at 10:00 and 15:00, then January 6, 7 and 8 at 10:00. Only the calendar day
    // matters: 5 hours later is still the 5th, while the next 19 hours reach the 6th.
    const std::vector<StreakStep> steps = {
        {"day 1 (first reset)", 10, 1, 0, {C("Cash", 10)}, true, 0},
        {"day 2", 24, 1, 1, {C("Cash", 20)}, true, 0},
        {"day 3", 24, 1, 2, {C("Cash", 30)}, true, 0},
        {"day 5, day 4 skipped: next streak", 48, 2, 0, {C("Cash", 100)}, true, 0},
        {"the same day again: nothing new", 5, 2, 0, {}, false, 0},
        {"next day", 19, 2, 1, {C("Cash", 200)}, true, 0},
        {"last day of the 3-day streak", 24, 2, 2, {C("Gold", 3)}, true, 1},
        {"the day after the last: next streak", 24, 3, 0, {C("Cash", 10)}, true, 1},
    };
    for (const StreakStep& step : steps) {
        SCOPED_TRACE(step.what);
        Pass(step.hoursLater * 3600);
        // StartManager serializes the previous manager and destroys it before building this one
        // from the same storage. The streak therefore passes from row to row through the save, and
        // a reference from an earlier row must not be used again.
        DailyRewardsManager& manager = StartManager(&video);
        EXPECT_EQ(manager.StreakIndex(), step.streakIndex);
        EXPECT_EQ(manager.DayIndex(), step.dayIndex);
        EXPECT_EQ(manager.StoredRewards(), step.stored);
        // The popup opens when there is something to collect.
        EXPECT_EQ(TakeDailyPopups().size(), step.stored.empty() ? 0u : 1u);
        if (step.collect) manager.Collect();
        EXPECT_TRUE(manager.StoredRewards().empty());
        // Only collecting the last day counts a streak as completed. The 7-day streak broken after
        // its third day adds nothing; the Gold 3 of the 3-day streak raises the count to 1.
        EXPECT_EQ(Stats().NumberOfDailyBonusStreaksCompleted(), step.streaksCompleted);
    }
}

TEST_F(DailyRewardsTest, ADayNotCollectedIsPaidWithTheNextOneAndOnlyTodaysRewardFlies) {
    ReachLevel3();
    FakeVideoPlacement& video = Video();
    video.Ready = true;
    Pass(10 * 3600);
    StartManager(&video);  // day 1: Cash 10, not collected
    ASSERT_EQ(TakeDailyPopups().size(), 1u);
    Pass(24 * 3600);
    DailyRewardsManager& manager = StartManager(&video);
    EXPECT_EQ(manager.DayIndex(), 1);
    // Rewards are stored oldest first, so today's is the last element.
    EXPECT_EQ(manager.StoredRewards(), (std::vector<Currency>{C("Cash", 10), C("Cash", 20)}));
    const auto popups = TakeDailyPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->TodaysReward(), C("Cash", 20));

    // Read after the level up and compared as a difference, so what the player already owned does
    // not matter. The recorder is also created only here, to hear nothing but the collection.
    const Decimal before = State().Balance().GetValue("Cash");
    FlightRecorder flights(State());
    manager.Collect();
    // 10 for yesterday and 20 for today.
    EXPECT_EQ(State().Balance().GetValue("Cash"), before + Decimal(30));
    ASSERT_EQ(flights.Changes.size(), 2u);
    // Today's first, with one icon; yesterday's after it, with none.
    EXPECT_EQ(flights.Changes[0].delta.GetValue("Cash"), Decimal(20));
    EXPECT_EQ(flights.Changes[0].icons, 1);
    EXPECT_EQ(flights.Changes[1].delta.GetValue("Cash"), Decimal(10));
    EXPECT_EQ(flights.Changes[1].icons, 0);
    EXPECT_TRUE(manager.HasCollected());
    // A second collection pays nothing.
    manager.Collect();
    EXPECT_EQ(State().Balance().GetValue("Cash"), before + Decimal(30));
}

TEST_F(DailyRewardsTest, AWatchedVideoDoublesOnlyTodaysRewardAndCollectingPaysTheDoubledAmount) {
    ReachLevel3();
    FakeVideoPlacement& video = Video();
    video.Ready = true;
    Pass(10 * 3600);
    StartManager(&video);
    Pass(24 * 3600);
    DailyRewardsManager& manager = StartManager(&video);
    std::vector<Currency> doubled;
    int canceled = 0;
    // The fake's default mode is Watched: it answers inside ShowAd, so the reward is already
    // doubled when this call returns and no frame has to pass.
    manager.WatchVideo([&doubled](const Currency& reward) { doubled.push_back(reward); }, [&canceled] { ++canceled; });
    EXPECT_EQ(video.Shows, 1);
    EXPECT_EQ(video.LastSource, VideoSource::DoubleDailyReward);
    // The callback receives the new amount, 2 x 20, not the extra 20.
    EXPECT_EQ(doubled, std::vector<Currency>{C("Cash", 40)});
    EXPECT_EQ(canceled, 0);
    EXPECT_TRUE(manager.RewardIsDoubled());
    EXPECT_FALSE(manager.IsBusy());
    EXPECT_EQ(manager.StoredRewards(), (std::vector<Currency>{C("Cash", 10), C("Cash", 40)}));

    const Decimal before = State().Balance().GetValue("Cash");
    manager.Collect();
    // Yesterday's 10 plus today's doubled 40.
    EXPECT_EQ(State().Balance().GetValue("Cash"), before + Decimal(50));
    // The mark belongs to the reward just paid, so collecting clears it.
    EXPECT_FALSE(manager.RewardIsDoubled());
}

TEST_F(DailyRewardsTest, WithoutAVideoTheRewardIsDoubledAndShownAfterTwoMinutesOfPlay) {
    ReachLevel3();
    FakeVideoPlacement& video = Video();  // never ready
    DailyRewardsManager& manager = StartManager(&video);
    EXPECT_TRUE(TakeDailyPopups().empty());
    // No frame passes between the construction and this line, so this is the very time the manager
    // started its wait from.
    const DateTime started = AntiCheatDateTime::UtcNow();
    EXPECT_EQ(manager.Threshold(), started.AddMinutes(2));
    // Stops one second short of the 120-second threshold. The loop further down brings the total
    // to 131 seconds, a full 11-second tick interval past it; with ticks at 110 and 121 seconds,
    // the one at 121 opens the popup.
    for (int second = 0; second < 119; ++second) Pass(1);
    EXPECT_TRUE(TakeDailyPopups().empty());
    EXPECT_EQ(manager.StoredRewards(), std::vector<Currency>{C("Cash", 10)});
    // The played-time ticks come every 11 seconds: the first after the threshold opens the popup.
    for (int second = 0; second < 12; ++second) Pass(1);
    const auto popups = TakeDailyPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->TodaysReward(), C("Cash", 20));
    EXPECT_TRUE(manager.RewardIsDoubled());
    // MinValue stands for no wait running; the threshold is cleared once it has done its work.
    EXPECT_EQ(manager.Threshold(), DateTime::MinValue);
    // Shown once per start: more play opens nothing.
    for (int second = 0; second < 30; ++second) Pass(1);
    EXPECT_TRUE(TakeDailyPopups().empty());
}

TEST_F(DailyRewardsTest, AVideoBecomingReadyDuringTheWaitOpensThePopupAtOnceWithTheNormalReward) {
    ReachLevel3();
    FakeVideoPlacement& video = Video();
    DailyRewardsManager& manager = StartManager(&video);
    for (int second = 0; second < 30; ++second) Pass(1);
    EXPECT_TRUE(TakeDailyPopups().empty());
    // Unlike assigning Ready, this raises the availability event. The manager answers within the
    // call, 30 seconds into the wait, so the reward is still the plain 10.
    video.SetReady(true);
    const auto popups = TakeDailyPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->TodaysReward(), C("Cash", 10));
    EXPECT_FALSE(manager.RewardIsDoubled());
    // Once the popup has opened, the manager no longer listens to the placement.
    EXPECT_EQ(video.Listeners(), 0u);
}

TEST_F(DailyRewardsTest, ADoubledDayLeftUncollectedDoesNotKeepTheNextDayFromItsVideo) {
    ReachLevel3();
    FakeVideoPlacement& video = Video();
    Pass(10 * 3600);
    DailyRewardsManager& first = StartManager(&video);
    // 131 seconds, as in the test of the wait: the threshold at 120 and the played-time tick at
    // 121 are both behind.
    for (int second = 0; second < 131; ++second) Pass(1);
    ASSERT_TRUE(first.RewardIsDoubled());  // doubled by the wait, then left uncollected
    TakeDailyPopups();
    Pass(24 * 3600);
    video.Ready = true;
    DailyRewardsManager& manager = StartManager(&video);
    // The amounts are equal by chance: the first is day 1's 10 doubled by the wait, the second day
    // 2's plain 20.
    EXPECT_EQ(manager.StoredRewards(), (std::vector<Currency>{C("Cash", 20), C("Cash", 20)}));
    // The mark speaks of today's reward only, so the new day must clear it. Carried over, it would
    // deny day 2 its own doubling.
    EXPECT_FALSE(manager.RewardIsDoubled());
    EXPECT_TRUE(manager.CanDoubleReward());
}

TEST_F(DailyRewardsTest, APlayerReachingTheMinimumLevelGetsTheDayAtThatLevelUp) {
    FakeVideoPlacement& video = Video();
    video.Ready = true;
    // Built below the minimum level, the manager exists but has no day, no rewards and no
    // reminders.
    DailyRewardsManager& manager = StartManager(&video);
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_FALSE(manager.EndTimestampUTC().has_value());
    EXPECT_TRUE(manager.StoredRewards().empty());
    EXPECT_TRUE(manager.GetNotifications().empty());
    EXPECT_TRUE(TakeDailyPopups().empty());

    // The same manager reacts within this call: no restart and no frame is needed for the day to
    // begin and its popup to open.
    ReachLevel3();
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_TRUE(manager.EndTimestampUTC().has_value());
    EXPECT_EQ(manager.StoredRewards(), std::vector<Currency>{C("Cash", 10)});
    EXPECT_EQ(TakeDailyPopups().size(), 1u);
}

TEST_F(DailyRewardsTest, TheInitialTutorialGatesTheFeatureUntilItFinishes) {
    ReachLevel3();
    FakeVideoPlacement& video = Video();
    video.Ready = true;
    // Must come before StartManager, which otherwise creates a tutorial manager with everything
    // completed.
    StartTutorials(false);
    DailyRewardsManager& manager = StartManager(&video);
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_TRUE(manager.StoredRewards().empty());
    EXPECT_TRUE(TakeDailyPopups().empty());

    // The tutorial may already have started by itself; it is started here only when none is
    // active.
    if (Tutorials().ActiveTutorial() == nullptr) Tutorials().TryStartTutorial();
    ASSERT_EQ(Tutorials().ActiveTutorial(), &Nth(Tutorials(), 0));
    // Finishing the last initial tutorial opens the gate at once, in the manager that is already
    // running.
    Nth(Tutorials(), 0).Finish();
    ASSERT_TRUE(Tutorials().InitialTutorialFinished());
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_EQ(manager.StoredRewards(), std::vector<Currency>{C("Cash", 10)});
    EXPECT_EQ(TakeDailyPopups().size(), 1u);
}

TEST_F(DailyRewardsTest, RemindersAfterCollectingAreAtNoonAndSixOfTheNextDayBeforeOnlyThoseStillAhead) {
    ReachLevel3();
    FakeVideoPlacement& video = Video();
    video.Ready = true;
    struct Case {
        const char* what;
        double hour;
        bool collect;
        std::vector<PlannedNotification> expected;
    };
    // The first number is the seconds from now. Collected at 20:00, the reminders belong to
    // tomorrow: noon is 16 hours away, 18:00 is 22. Uncollected, they belong to today: at 15:00
    // noon is past and 18:00 is 3 hours away. At 18:00 exactly the remaining time is zero, which
    // no longer counts as ahead.
    const std::vector<Case> cases = {
        {"collected at 20:00", 20, true,
         {{16 * 3600, "notification_daily_reward1", false, 3}, {22 * 3600, "notification_daily_reward2", false, 3}}},
        {"not collected at 15:00", 15, false, {{3 * 3600, "notification_daily_reward2", false, 3}}},
        {"not collected at 09:00", 9, false,
         {{3 * 3600, "notification_daily_reward1", false, 3}, {9 * 3600, "notification_daily_reward2", false, 3}}},
        {"not collected at 18:00 exactly", 18, false, {}},
    };
    double now = 0;
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The next day at that hour.
        const double target = day * 24.0 + c.hour;
        Pass((target - now) * 3600);
        now = target;
        ++day;
        DailyRewardsManager& manager = StartManager(&video);
        ASSERT_FALSE(manager.StoredRewards().empty());
        if (c.collect) manager.Collect();
        EXPECT_EQ(manager.GetNotifications(), c.expected);
        TakeDailyPopups();
        // Collected for the next row's sake.
        manager.Collect();
    }
}

TEST_F(DailyRewardsTest, AVideoThatCannotStartCancelsAtOnceAndLeavesTheManagerFree) {
    ReachLevel3();
    FakeVideoPlacement& video = Video();
    video.Ready = true;
    // The fake returns false and never calls back, so the cancel has to come from the manager
    // itself.
    video.ShowMode = FakeVideoPlacement::Mode::Refuse;
    DailyRewardsManager& manager = StartManager(&video);
    int watched = 0;
    int canceled = 0;
    // The busy state is tested inside the callback as well: it must be cleared before the cancel
    // is reported, so that whoever hears it finds the manager free.
    manager.WatchVideo([&watched](const Currency&) { ++watched; }, [&canceled, &manager] {
        ++canceled;
        EXPECT_FALSE(manager.IsBusy());
    });
    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(watched, 0);
    EXPECT_FALSE(manager.IsBusy());
    EXPECT_FALSE(manager.RewardIsDoubled());
    EXPECT_EQ(manager.StoredRewards(), std::vector<Currency>{C("Cash", 10)});

    // Without any placement the same.
    DailyRewardsManager& bare = StartManager(nullptr);
    // The counters run on through all three managers, so each cancel raises the total by exactly
    // one.
    bare.WatchVideo([&watched](const Currency&) { ++watched; }, [&canceled] { ++canceled; });
    EXPECT_EQ(canceled, 2);
    EXPECT_FALSE(bare.IsBusy());

    // A failed video cancels too.
    video.ShowMode = FakeVideoPlacement::Mode::Failed;
    DailyRewardsManager& again = StartManager(&video);
    // Here ShowAd returns true and the failure arrives through the callback, already during the
    // call. One cancel must come of it, not one for each path.
    again.WatchVideo([&watched](const Currency&) { ++watched; }, [&canceled] { ++canceled; });
    EXPECT_EQ(canceled, 3);
    EXPECT_EQ(watched, 0);
    EXPECT_FALSE(again.IsBusy());
}

TEST_F(DailyRewardsTest, AVideoWithoutAnswerKeepsTheManagerBusyUntilItEndsAndNothingAfterTheGameEnded) {
    ReachLevel3();
    FakeVideoPlacement& video = Video();
    video.Ready = true;
    video.ShowMode = FakeVideoPlacement::Mode::Hold;
    DailyRewardsManager& manager = StartManager(&video);
    int watched = 0;
    int canceled = 0;
    manager.WatchVideo([&watched](const Currency&) { ++watched; }, [&canceled] { ++canceled; });
    EXPECT_TRUE(manager.IsBusy());
    // Asking again while it runs starts nothing.
    manager.WatchVideo([&watched](const Currency&) { ++watched; }, [&canceled] { ++canceled; });
    // The ignored request drops its callbacks too: after the video ends the cancel count is 1, not
    // 2.
    EXPECT_EQ(video.Shows, 1);
    // The placement ends it as failed (its own bounded wait): the cancel comes once.
    video.End(false);
    EXPECT_EQ(canceled, 1);
    EXPECT_FALSE(manager.IsBusy());
    // The fake gave its callback away at the first end, so a second one reaches nobody.
    video.End(false);
    EXPECT_EQ(canceled, 1);

    // A video still running when the game ends pays and doubles nothing when it ends after.
    manager.WatchVideo([&watched](const Currency&) { ++watched; }, [&canceled] { ++canceled; });
    // Shows that the manager took a new video after the cancel; without one pending, the checks
    // below would pass without testing anything.
    ASSERT_TRUE(video.HasPending());
    // The manager is released but not destroyed, so the held callback still has an object to reach
    // and must find it unwilling.
    manager.Release();
    video.End(true);
    EXPECT_EQ(watched, 0);
    EXPECT_FALSE(manager.RewardIsDoubled());
}

TEST_F(DailyRewardsTest, TheStateSurvivesASaveAndTheNoneStreakConfigurationOffersNothing) {
    ReachLevel3();
    FakeVideoPlacement& video = Video();
    DailyRewardsManager& manager = StartManager(&video);
    manager.Serialize();
    const StorageDictionary stored = ManagerStorage();
    // The defaults passed to these reads differ from the expected values, so a key that was never
    // written fails the test.
    EXPECT_EQ(stored.Get<std::int32_t>(DailyRewardsManager::StreakIndexKey, -1), 1);
    EXPECT_EQ(stored.Get<std::int32_t>(DailyRewardsManager::DayIndexKey, -1), 0);
    // Already true although no popup has opened: it records the attempt, which is still waiting
    // for a video or the threshold.
    EXPECT_TRUE(stored.Get<bool>(DailyRewardsManager::TriedToOpenKey, false));
    EXPECT_TRUE(stored.Get<bool>(DailyRewardsManager::HasStoredLastRewardKey, false));
    EXPECT_EQ(stored.GetList<StorageDictionary>(DailyRewardsManager::StoredRewardsKey).size(), 1u);
    EXPECT_EQ(stored.GetDateTime(DailyRewardsManager::ThresholdKey, DateTime::MinValue), manager.Threshold());

    // A restart during the wait keeps it: the threshold is tested again at construction and when a
    // video's availability changes.
    Pass(30);
    DailyRewardsManager& restarted = StartManager(&video);
    EXPECT_EQ(restarted.StoredRewards(), std::vector<Currency>{C("Cash", 10)});
    EXPECT_TRUE(TakeDailyPopups().empty());
    Pass(200);
    // Raises the event with the video still not ready. 30 + 200 = 230 seconds have passed since
    // the first start, beyond the saved 120-second threshold, so the popup offers the doubled
    // reward.
    video.SetReady(false);
    auto popups = TakeDailyPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->TodaysReward(), C("Cash", 20));
    // Left uncollected, the next start of the same day offers it again at once, doubled only once.
    DailyRewardsManager& again = StartManager(&video);
    popups = TakeDailyPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->TodaysReward(), C("Cash", 20));
    // 20 and not 40: that the reward was doubled is saved with it, so another start does not
    // double it again.
    EXPECT_EQ(again.StoredRewards(), std::vector<Currency>{C("Cash", 20)});

    // The minimum level stays at 3, which the player has, so the empty offer below comes from the
    // absent streaks and not from the level gate.
    UseConfig("dailyRewards.type=dailyRewards\ndailyRewards.minimumLevel=3\n");
    Pass(86400);
    DailyRewardsManager& none = StartManager(&video);
    EXPECT_TRUE(none.Streak().empty());
    EXPECT_TRUE(TakeDailyPopups().empty());
    // Nothing is expected afterwards: the check is that collecting with an empty streak returns at
    // all.
    none.Collect();
}

}  // namespace
}  // namespace kor::testing
