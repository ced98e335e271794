/*
 * Runs a fishing event through its life on a simulated clock: a rod wakes it with a waiting quest,
 * starting the quest spends a rod, caught fish fill it, and collecting or expiry ends it. State
 * outcomes come from a table: a scenario acts on the event, then the test compares the final
 * state, the ordered change notifications and the state after a restart. The other tests cover
 * location counts, minigame pay, the saved deadline, the reminder, the popup and release. In them
 * the event is made first, and a quest appears once a rod has been earned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FishingTestSupport.h"
#include "events/fishing/SpecialQuestPopupRequest.h"

namespace kor {
namespace {

using testing::FishingTest;

// What the event holds after a scenario, and the IsActiveChangedEvent values it raised.
struct Expected {
    bool isActive;
    bool hasQuest;
    // Compared just when a quest exists; rows without a quest leave it false.
    bool questActive;
    // In the order raised, over all the events a scenario watched, so a missing or repeated
    // notification fails the comparison.
    std::vector<bool> activeChanges;
};

// The using-declarations make the inherited helpers public, because the table's lambdas are not
// members and reach them through a reference to the fixture.
class FishingEventStateTest : public FishingTest {
public:
    // What the scenarios of the table do.
    using FishingTest::Balance;
    using FishingTest::Earn;
    using FishingTest::NewEvent;
    using FishingTest::NoFlight;
    using FishingTest::Play;

    std::vector<bool> _activeChanges;
    int _stopped = 0;
    void Watch(FishingEvent& event) {
        event.IsActiveChangedEvent += [this](bool active) { _activeChanges.push_back(active); };
        event.QuestStoppedEvent += [this] { ++_stopped; };
    }
    // Starts the waiting quest with a rod and catches the whole target.
    void StartAndAchieve(FishingEvent& event) {
        // Starting costs a rod, so the caller must have earned one. The 100 fish come after the
        // start and meet the whole target, which CanCollect confirms.
        ASSERT_NE(event.FishingQuest(), nullptr);
        ASSERT_TRUE(event.FishingQuest()->StartQuest());
        Earn("Fish", 100);
        ASSERT_TRUE(event.FishingQuest()->CanCollect());
    }
};

struct Scenario {
    const char* name;
    std::function<void(FishingEventStateTest&, FishingEvent&)> run;
    Expected expected;
};

const Scenario Scenarios[] = {
    {"NewPlayerWithoutRods", [](auto&, FishingEvent&) {}, {false, false, false, {}}},
    {"RodFromABalloon", [](auto& t, FishingEvent&) { t.Earn("FishingRod", 1); }, {true, true, false, {true}}},
    // A save with rods and "IsActive" false: inactive until the next balance change.
    {"RodsWithIsActiveFalseAtLoad",
     [](auto& t, FishingEvent&) {
         t.Earn("FishingRod", 2);
         // The flag is overwritten after the rods arrive, since earning them has just activated
         // the first event. NewEvent then finds rods together with a false flag, and a change in
         // another currency is enough to wake it. The two expected true values come from two
         // objects: the first event on the rods, the loaded one on the cash.
         StorageController::GameRoot().GetStorageDict("FishingEvent").Set(FishingEvent::IsActiveKey, false);
         FishingEvent& loaded = t.NewEvent();
         EXPECT_FALSE(loaded.IsActive());
         EXPECT_EQ(loaded.FishingQuest(), nullptr);
         t.Watch(loaded);
         t.Earn("Cash", 1);
     },
     {true, true, false, {true, true}}},
    {"StartPaysOneRod",
     [](auto& t, FishingEvent& e) {
         t.Earn("FishingRod", 1);
         ASSERT_TRUE(e.FishingQuest()->StartQuest());
         // The balance goes from 1 to 0, yet the event stays active because its quest is running.
         EXPECT_EQ(t.Balance("FishingRod"), Decimal(0));
     },
     {true, true, true, {true}}},
    // Expired during a minigame: stopped when the minigame ends, not at the expiry.
    {"ExpiryDuringAMinigame",
     [](auto& t, FishingEvent& e) {
         t.Earn("FishingRod", 1);
         ASSERT_TRUE(e.FishingQuest()->StartQuest());
         e.StartMinigame();
         // One second past the 1800 that the quest lasts. Its rod was spent on the start, so once
         // StopMinigame ends the expired quest nothing keeps the event active and it raises false.
         t.Play(1801);
         EXPECT_TRUE(e.FishingQuest()->IsExpired());
         EXPECT_TRUE(e.IsActive());
         e.StopMinigame();
     },
     {false, false, false, {true, false}}},
    {"AchievedAfterItsTimeRanOutStaysCollectable",
     [](auto& t, FishingEvent& e) {
         t.Earn("FishingRod", 1);
         t.StartAndAchieve(e);
         // The target was met before these 1900 seconds pass, so running out of time does not take
         // the reward away.
         t.Play(1900);
         EXPECT_TRUE(e.FishingQuest()->IsExpired());
         EXPECT_TRUE(e.FishingQuest()->CanCollect());
     },
     {true, true, true, {true}}},
    {"CollectedWithARodLeftWaitsWithANewQuest",
     [](auto& t, FishingEvent& e) {
         t.Earn("FishingRod", 2);
         t.StartAndAchieve(e);
         // Two rods less the one paid leave one, so a waiting quest takes the collected one's
         // place and the event raises no false: the list holds a single true.
         e.FishingQuest()->Quest().Collect(t.NoFlight());
         EXPECT_EQ(t._stopped, 1);
     },
     {true, true, false, {true}}},
    {"CollectedWithNoRodsLeftStopsTheEvent",
     [](auto& t, FishingEvent& e) {
         t.Earn("FishingRod", 1);
         t.StartAndAchieve(e);
         e.FishingQuest()->Quest().Collect(t.NoFlight());
         EXPECT_EQ(t.Balance("Gold"), Decimal(13));
     },
     {false, false, false, {true, false}}},
};

class FishingEventStatesTest : public FishingEventStateTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(FishingEventStatesTest, FollowTheRodsAndTheQuest) {
    const Scenario& scenario = GetParam();
    FishingEvent& event = NewEvent();
    Watch(event);
    scenario.run(*this, event);
    // Fetched again because a scenario may have replaced the event through NewEvent, as
    // RodsWithIsActiveFalseAtLoad does.
    FishingEvent& now = Event();
    EXPECT_EQ(now.IsActive(), scenario.expected.isActive);
    EXPECT_EQ(now.FishingQuest() != nullptr, scenario.expected.hasQuest);
    if (now.FishingQuest() != nullptr) {
        EXPECT_EQ(now.FishingQuest()->IsActive(), scenario.expected.questActive);
    }
    EXPECT_EQ(_activeChanges, scenario.expected.activeChanges);
    // What it holds is what a restart finds.
    const bool active = now.IsActive();
    // The flag was copied out before this call, so the comparison does not read through a
    // reference from before the restart.
    FishingEvent& loaded = SaveAndRestart();
    EXPECT_EQ(loaded.IsActive(), active);
}

// GoogleTest puts the row's name into the test's name, so it must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, FishingEventStatesTest, ::testing::ValuesIn(Scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

TEST_F(FishingEventStateTest, ANewQuestAfterACollectionStartsFromNoPlays) {
    FishingEvent& event = NewEvent();
    Earn("FishingRod", 2);
    StartAndAchieve(event);
    FishingMinigame& game = event.StartMinigame();
    game.StartPlaying();
    Play(20);
    event.StopMinigame();
    ASSERT_EQ(event.TimesPlayed(), 1);
    event.FishingQuest()->Quest().Collect(NoFlight());
    // The finished play had lowered the location count from 4 to 3. If collecting kept that play,
    // the waiting quest would show 3 below instead of 4.
    EXPECT_EQ(event.TimesPlayed(), 0);
    EXPECT_FALSE(event.FishingQuest()->IsActive());
    // A waiting quest shows the starting locations.
    Pass(11);
    EXPECT_EQ(event.ActiveLocations(), 4);
}

TEST_F(FishingTest, LocationsGrowWithQuestTimeAndEachFinishedPlayUsesOneUp) {
    FishingEvent& event = NewEvent();
    Earn("FishingRod", 1);
    std::vector<std::int32_t> changes;
    event.ActiveLocationsChangedEvent += [&changes](std::int32_t count) { changes.push_back(count); };
    EXPECT_EQ(event.ActiveLocations(), 4);
    ASSERT_TRUE(event.FishingQuest()->StartQuest());
    // A location is added per 300 seconds of quest time: 650 seconds hold two whole steps, so 4 +
    // 2 = 6. The listener hears 5 and 6, but not the starting 4.
    Play(650);
    EXPECT_EQ(event.LocationsActiveOverTime(), 2);
    EXPECT_EQ(event.ActiveLocations(), 6);
    EXPECT_EQ(changes, (std::vector<std::int32_t>{5, 6}));

    // A play closed before its end pays but does not count.
    FishingMinigame& early = event.StartMinigame();
    early.StartPlaying();
    event.StopMinigame();
    EXPECT_EQ(event.ActiveLocations(), 6);
    FishingMinigame& full = event.StartMinigame();
    full.StartPlaying();
    Play(16);
    EXPECT_TRUE(full.IsFinished());
    event.StopMinigame();
    EXPECT_EQ(event.TimesPlayed(), 1);
    // 4 + 2 - 1 = 5: the 16 seconds played bring quest time to 666, short of the third step at
    // 900.
    EXPECT_EQ(event.ActiveLocations(), 5);
}

TEST_F(FishingTest, StopMinigamePaysTheScoreOnceAsFish) {
    FishingEvent& event = NewEvent();
    Earn("FishingRod", 1);
    ASSERT_TRUE(event.FishingQuest()->StartQuest());
    FishingMinigame& game = event.StartMinigame();
    EXPECT_EQ(&event.StartMinigame(), &game);
    game.StartPlaying();
    // Tap whenever the marker is inside the green area and catching is allowed.
    for (int frame = 0; frame < 60 * 16; ++frame) {
        if (game.CanCatch() && game.Area().CatchFish(game.MarkerPosition()) > 0) game.CatchFish();
        Pass(1.0 / 60);
    }
    ASSERT_TRUE(game.IsFinished());
    // Kept before StopMinigame, after which the event has no current minigame to ask.
    const std::int32_t score = game.Score();
    EXPECT_GT(score, 0);
    event.StopMinigame();
    // The second call finds the minigame already stopped; paying again would make the balance
    // twice the score.
    event.StopMinigame();
    EXPECT_EQ(Balance("Fish"), Decimal(score));
    EXPECT_EQ(event.FishingQuest()->Quest().Progress(), score);
    EXPECT_EQ(event.CurrentMinigame(), nullptr);
}

TEST_F(FishingTest, TheRunningQuestSurvivesARestartWithItsDeadline) {
    FishingEvent& event = NewEvent();
    Earn("FishingRod", 1);
    ASSERT_TRUE(event.FishingQuest()->StartQuest());
    const DateTime end = event.FishingQuest()->EndTime();
    Play(300);
    FishingEvent& loaded = SaveAndRestart();
    ASSERT_TRUE(loaded.IsActive());
    ASSERT_NE(loaded.FishingQuest(), nullptr);
    EXPECT_TRUE(loaded.FishingQuest()->IsActive());
    // The deadline is compared as a point in time, so a restart that began a fresh 1800 seconds
    // would fail. The 300 seconds already played count too: 4 + 1 = 5 locations.
    EXPECT_EQ(loaded.FishingQuest()->EndTime(), end);
    EXPECT_EQ(loaded.ActiveLocations(), 5);
}

TEST_F(FishingTest, PlansTheQuestEndReminderOnlyMoreThanFifteenMinutesAhead) {
    FishingEvent& event = NewEvent();
    Earn("FishingRod", 1);
    // A waiting quest plans nothing.
    EXPECT_TRUE(event.GetNotifications().empty());
    ASSERT_TRUE(event.FishingQuest()->StartQuest());
    Play(600);
    const std::vector<PlannedNotification> planned = event.GetNotifications();
    ASSERT_EQ(planned.size(), 1u);
    // The reminder comes 900 seconds before the end: 1800 - 600 played leaves 1200, and 1200 - 900
    // = 300. After 300 more seconds exactly 900 remain, which is no longer enough to plan one.
    EXPECT_EQ(planned[0].seconds, 300);
    EXPECT_EQ(planned[0].description, "fishing_quest_end_notification");
    EXPECT_FALSE(planned[0].sound);
    EXPECT_FALSE(planned[0].identifier.has_value());
    Play(300);
    EXPECT_TRUE(event.GetNotifications().empty());
    Play(1);
    EXPECT_TRUE(event.GetNotifications().empty());
}

TEST_F(FishingTest, OpensTheSpecialQuestPopupForItsQuestOnly) {
    FishingEvent& event = NewEvent();
    // No rod has been earned, so there is no quest and the call must open nothing.
    event.OpenQuestPopup();
    EXPECT_FALSE(Popups().IsShowingPopup());
    Earn("FishingRod", 1);
    event.OpenQuestPopup();
    const auto request = std::dynamic_pointer_cast<SpecialQuestPopupRequest>(Popups().TopPopup());
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(&request->Quest(), event.FishingQuest());
    EXPECT_EQ(request->AnalyticsScreenName(), "fishing");
    EXPECT_EQ(request->LocalizedTitle()->Translate(), "Fishing");
    EXPECT_EQ(request->Title()->Translate(), "FISHING");
}

TEST_F(FishingTest, ReleasedWithTheGameItHearsNoMoreBalanceChanges) {
    FishingEvent& event = NewEvent();
    // Without this, the rod earned next would activate the event, as it does in the tests above.
    event.Release();
    Earn("FishingRod", 1);
    EXPECT_FALSE(event.IsActive());
}

}  // namespace
}  // namespace kor
