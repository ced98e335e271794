// The tutorial manager on small test tutorials: what it announces, in which order, for starts, stops,
// finishes and quits; the A/B flag of the expansion and big-warehouse tutorials; the triggers; steps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/statistics/GameStatsTestSupport.h"
#include "quests/tutorial/TutorialIntermediary.h"
#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/TutorialTestSupport.h"

namespace kor::testing {
namespace {

// Drives a real TutorialManager over small test tutorials and checks it through recorded
// announcements, recorded analytics events and the subscription counts of the game statistics.
// Build constructs the manager with each tutorial not ready, so construction starts nothing; a
// test then sets Ready on chosen rows and calls TryStartTutorial or changes a statistic. The save
// lives in the storage dictionary "TutorialManager", which outlives a manager: building a second
// one acts as a restart of the game, and removing the dictionary first gives a fresh save.
class TutorialManagerTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        // Drops what starting the game recorded, so the tests see just the events they cause.
        Analytics::ClearRecordedEvents();
    }
    void TearDown() override {
        // The manager holds pointers to the state and statistics of the base fixture, so it goes
        // before the base is torn down.
        _manager.reset();
        GameStatsTest::TearDown();
    }

    // The name must match the one the tests pass to Remove, or a case would load the flags and
    // completed tutorials of the case before it.
    static StorageDictionary ManagerStorage() {
        return StorageController::GameRoot().GetStorageDict("TutorialManager");
    }

    // Just the state and the statistics are filled in; the other collaborators keep their
    // defaults, and TestTutorial hands two of those on to its base class.
    TutorialManager::Collaborators With() {
        TutorialManager::Collaborators c;
        c.gameState = &State();
        c.gameStats = &Stats();
        return c;
    }

    // The manager over the rows with every tutorial waiting (not Ready), so a listener can be attached
    // before anything starts.
    TutorialManager& Build(std::vector<TutorialRow> rows, TutorialManager::Draw draw = [] { return 0.0f; }) {
        // Ends the old manager before the new one is constructed. Assigning alone would build the
        // new one first, and for a moment both would share the storage and the statistics.
        _manager.reset();
        _manager = std::make_unique<TutorialManager>(ManagerStorage(), With(),
                                                     TestTable(std::move(rows), [](TestTutorial& t) { t.Ready = false; }),
                                                     std::move(draw));
        return *_manager;
    }

    static bool AnyTriggerEnabled(const TutorialManager& m) {
        for (const auto& trigger : m.Triggers()) {
            if (trigger->IsEnabled()) return true;
        }
        return false;
    }

    // Flattens the parameter values of the matching events, in recorded order. Its size equals the
    // number of events only when each of them carries one parameter.
    static std::vector<std::string> Parameters(std::string_view eventName) {
        std::vector<std::string> values;
        for (const auto& event : Analytics::RecordedEvents()) {
            if (event.EventName != eventName) continue;
            for (const auto& p : event.Parameters) values.push_back(p.Value);
        }
        return values;
    }
    // The values of one parameter of the events of that name.
    static std::vector<std::string> Values(std::string_view eventName, std::string_view parameter) {
        std::vector<std::string> values;
        for (const auto& event : Analytics::RecordedEvents()) {
            if (event.EventName != eventName) continue;
            for (const auto& p : event.Parameters)
                if (p.Name == parameter) values.push_back(p.Value);
        }
        return values;
    }

    // Null until a test builds it. The load test assigns it directly, because Build would make the
    // tutorials wait.
    std::unique_ptr<TutorialManager> _manager;
};

// Each case starts from the six rows of InitialRows, all waiting; `arrange` readies and completes
// tutorials and starts one, then `act` does what the case is about.
TEST_F(TutorialManagerTest, AnnouncesStartsStopsFinishesAndQuitsInOrder) {
    struct Case {
        const char* name;
        std::function<void(TutorialManager&)> arrange;
        std::function<void(TutorialManager&, TutorialEventRecorder&)> act;
        // The full transcript expected during `act`, not a subset. The numbers are the tutorial
        // type values, one above the row index: row 0 is heard as "1".
        std::vector<std::string> heard;
        // Empty when no tutorial may be active after `act`.
        std::optional<TutorialType> activeAfter;
    };
    auto ready = [](TutorialManager& m, std::initializer_list<std::size_t> rows) {
        for (auto row : rows) Nth(m, row).Ready = true;
    };
    const Case cases[] = {
        {"a start",
         [&](TutorialManager& m) { ready(m, {0}); },
         [](TutorialManager& m, TutorialEventRecorder&) { m.TryStartTutorial(); },
         {"started 1"}, TutorialType::Start},
        {"a stop re-arms the triggers and starts nothing",
         [&](TutorialManager& m) { ready(m, {0}); m.TryStartTutorial(); },
         [](TutorialManager& m, TutorialEventRecorder&) { Nth(m, 0).Stop(); },
         {"stopped 1"}, std::nullopt},
        {"a finish starts the successor in the same call, after stop and finish",
         [&](TutorialManager& m) { ready(m, {0, 1}); m.TryStartTutorial(); },
         [](TutorialManager& m, TutorialEventRecorder&) { Nth(m, 0).Finish(); },
         {"stopped 1", "finished 1", "started 2"}, TutorialType::BuildResidential},
        {"a finish inside Begin: the successor is announced once, the finished one never as started",
         [&](TutorialManager& m) { ready(m, {0, 1}); Nth(m, 0).FinishInBegin = true; },
         [](TutorialManager& m, TutorialEventRecorder&) { m.TryStartTutorial(); },
         {"stopped 1", "finished 1", "started 2"}, TutorialType::BuildResidential},
        {"a finish while its start is announced is heard after the start, by every listener",
         [&](TutorialManager& m) { ready(m, {0, 1}); },
         [](TutorialManager& m, TutorialEventRecorder& first) {
             // Finishes the tutorial from inside the announcement of its own start. The type check
             // matters: the same handler also runs for the successor, and without it "started 2"
             // would be followed by a finish as well.
             first.OnStart = [&m](Tutorial& t) {
                 if (t.GetTutorialType() == TutorialType::Start) t.Finish();
             };
             m.TryStartTutorial();
         },
         {"started 1", "stopped 1", "finished 1", "started 2"}, TutorialType::BuildResidential},
        {"quitting during BuildRoad completes the open initial tutorials, then the next one starts",
         [&](TutorialManager& m) {
             // With rows 0 and 1 completed, row 2 (type 3) is the one that starts. Quitting then
             // stops and finishes 3, while 4 and 5 never ran and so are finished without a
             // "stopped". Row 5 cannot be quit, so it is left to start as "started 6".
             Nth(m, 0).SetIsCompleted(true);
             Nth(m, 1).SetIsCompleted(true);
             ready(m, {2, 3, 4, 5});
             m.TryStartTutorial();
         },
         [](TutorialManager& m, TutorialEventRecorder&) { m.QuitTutorial(); },
         {"stopped 3", "finished 3", "finished 4", "finished 5", "started 6"}, TutorialType::WorldMapStart},
        {"quitting while a tutorial that cannot be quit runs changes nothing",
         [&](TutorialManager& m) {
             // Completes the five quittable rows, which leaves row 5, built with canQuit false, as
             // the running tutorial.
             for (std::size_t i = 0; i < 5; ++i) Nth(m, i).SetIsCompleted(true);
             ready(m, {5});
             m.TryStartTutorial();
         },
         [](TutorialManager& m, TutorialEventRecorder&) { m.QuitTutorial(); },
         {}, TutorialType::WorldMapStart},
        {"quitting with no tutorial active changes nothing",
         [&](TutorialManager&) {},
         [](TutorialManager& m, TutorialEventRecorder&) { m.QuitTutorial(); },
         {}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh save, since completion is stored and would otherwise carry over
        // into the next table.
        StorageController::GameRoot().Remove("TutorialManager");
        TutorialManager& m = Build(InitialRows());
        c.arrange(m);
        // Attached after `arrange`, so a start made there is not in Heard. Both recorders end with
        // the loop body, before the next Build replaces the manager that their destructors
        // unsubscribe from.
        TutorialEventRecorder first(m);
        TutorialEventRecorder second(m);
        c.act(m, first);
        EXPECT_EQ(first.Heard, c.heard) << c.name;
        EXPECT_EQ(second.Heard, c.heard) << c.name;
        const Tutorial* active = m.ActiveTutorial();
        // Stops the test on a mismatch, so the dereference of activeAfter below has a value
        // whenever a tutorial is active.
        ASSERT_EQ(active != nullptr, c.activeAfter.has_value()) << c.name;
        if (active != nullptr) {
            EXPECT_EQ(active->GetTutorialType(), *c.activeAfter) << c.name;
        }
        // Triggers are armed exactly while nothing runs and something is left to run.
        EXPECT_EQ(AnyTriggerEnabled(m), active == nullptr && !m.AllTutorialsFinished()) << c.name;
    }
}

TEST_F(TutorialManagerTest, QuittingFinishesTheInitialTutorialAndKeepsTheLaterOnes) {
    TutorialManager& m = Build(InitialRows());
    // Rows 0 and 1 are neither ready nor completed, so the start passes over them to BuildRoad.
    // The quit must complete them too, although they never began.
    Nth(m, 2).Ready = true;
    m.TryStartTutorial();
    m.QuitTutorial();
    EXPECT_TRUE(m.InitialTutorialFinished());
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(Nth(m, i).IsCompleted()) << i;
    EXPECT_FALSE(Nth(m, 5).IsCompleted());
    EXPECT_EQ(Parameters("tutorial_quit"), (std::vector<std::string>{"BuildRoad"}));
    // A second confirmation (two taps on OK) finds nothing it may quit.
    m.QuitTutorial();
    // Row 5 is not ready, so nothing became active after the first quit and the second one adds no
    // event.
    EXPECT_EQ(Parameters("tutorial_quit").size(), 1u);
}

// With no stored key, the number of buildings decides whether there is a draw at all: 4 still
// draws, 5 gives false without one. A draw of 0.7 means group A and true, while exactly 0.5 falls
// to group B and false. A stored key wins over both and reports nothing.
TEST_F(TutorialManagerTest, DecidesTheExpansionWarehouseFlagOnce) {
    struct Case {
        const char* name;
        std::int32_t buildings;
        // Empty means the key is absent from the save, which differs from a stored false.
        std::optional<bool> storedBefore;
        float draw;
        bool flag;
        std::vector<std::string> eligible;
        std::vector<std::string> group;
        int draws;
    };
    const Case cases[] = {
        {"a new game drawing above one half", 0, std::nullopt, 0.7f, true, {"True"}, {"A"}, 1},
        {"a new game drawing one half or less", 0, std::nullopt, 0.5f, false, {"True"}, {"B"}, 1},
        {"a save with 4 buildings", 4, std::nullopt, 0.9f, true, {"True"}, {"A"}, 1},
        {"a save with 5 buildings", 5, std::nullopt, 0.9f, false, {"False"}, {}, 0},
        {"a save with the key", 0, true, 0.1f, true, {}, {}, 0},
        {"a save with the key false", 0, false, 0.9f, false, {}, {}, 0},
    };
    for (const auto& c : cases) {
        StorageController::GameRoot().Remove("TutorialManager");
        // Written before the manager exists, so that it finds the key as a loaded save would have
        // it.
        if (c.storedBefore) ManagerStorage().Set(TutorialManager::ExpansionWarehouseTutorialsEnabledKey, *c.storedBefore);
        Stats().SetNumberOfBuildings(c.buildings);
        Analytics::ClearRecordedEvents();
        int draws = 0;
        // The counter is shared with the second manager below, so it covers both starts of the
        // game.
        TutorialManager& m = Build(InitialRows(), [&] { ++draws; return c.draw; });
        EXPECT_EQ(m.ExpansionWarehouseTutorialsEnabled(), c.flag) << c.name;
        EXPECT_TRUE(ManagerStorage().Contains(TutorialManager::ExpansionWarehouseTutorialsEnabledKey)) << c.name;
        EXPECT_EQ(Parameters("eligible_for_expansion_warehouse_tutorial"), c.eligible) << c.name;
        EXPECT_EQ(Parameters("expansion_warehouse_tutorial_group"), c.group) << c.name;
        EXPECT_EQ(draws, c.draws) << c.name;
        // The next start of the game keeps the group.
        Build(InitialRows(), [&] { ++draws; return 1.0f - c.draw; });
        // The second manager is offered the mirrored draw: 0.7 becomes 0.3, which would change the
        // group if it were used.
        EXPECT_EQ(_manager->ExpansionWarehouseTutorialsEnabled(), c.flag) << c.name;
        // For the 0.5 case the mirrored draw is 0.5 again and the flag could not tell, so the
        // unchanged count shows that nothing was drawn anew.
        EXPECT_EQ(draws, c.draws) << c.name;
    }
}

TEST_F(TutorialManagerTest, TriggersSubscribeOnceAndAskOnlyForTheirKey) {
    // Baselines taken before the manager is built, because the counts may include subscribers that
    // are not its triggers.
    const std::size_t before = Stats().ValueChangedEvent.Count();
    const std::size_t speedupsBefore = Stats().SpeedupExecutedEvent.Count();
    TutorialManager& m = Build(InitialRows());
    const std::size_t armed = Stats().ValueChangedEvent.Count();
    // Arming the triggers of the whole table adds a single subscription to this event.
    EXPECT_EQ(armed, before + 1);
    for (const auto& trigger : m.Triggers()) trigger->Enable();
    EXPECT_EQ(Stats().ValueChangedEvent.Count(), armed);

    // Setting the flag starts nothing by itself; the manager looks again when a trigger fires.
    Nth(m, 0).Ready = true;
    Stats().SetNumberOfExpansionsPurchased(1);  // another key: no look
    EXPECT_EQ(m.ActiveTutorial(), nullptr);
    // Here the start comes from the trigger alone, with no call to TryStartTutorial.
    Stats().SetNumberOfBuildings(1);
    ASSERT_NE(m.ActiveTutorial(), nullptr);
    EXPECT_EQ(Nth(m, 0).Begins, 1);
    // Running: the triggers are off, so the statistics hold no subscription of theirs.
    EXPECT_EQ(Stats().ValueChangedEvent.Count(), before);

    // Released while a tutorial runs, and twice: the second call must not take away a subscription
    // that belongs to someone else.
    m.Release();
    m.Release();
    EXPECT_EQ(Stats().ValueChangedEvent.Count(), before);
    EXPECT_EQ(Stats().SpeedupExecutedEvent.Count(), speedupsBefore);
    EXPECT_EQ(m.ActiveTutorial(), nullptr);
}

TEST_F(TutorialManagerTest, EachStepIsReportedOnceAndTheHighestNeverLowered) {
    TutorialManager& m = Build(InitialRows());
    Nth(m, 0).Ready = true;
    m.TryStartTutorial();
    int changes = 0;
    Nth(m, 0).StateChangedEvent += [&] { ++changes; };
    // Five calls raise five change events, but the second 1 and 2 do not exceed the highest step
    // so far, so analytics gets 1, 2 and 3 once each.
    for (int step : {1, 2, 1, 2, 3}) Nth(m, 0).StateChanged(step);
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(Nth(m, 0).HighestStepReached(), 3);
    EXPECT_EQ(Values("tutorial_step_reached", "step"), (std::vector<std::string>{"1", "2", "3"}));

    // After a restart the tutorial begins again from its first step; reached steps stay unreported.
    TutorialManager& again = Build(InitialRows());
    // From here on `m` refers to a manager that Build has destroyed, so only `again` may be used.
    Nth(again, 0).Ready = true;
    again.TryStartTutorial();
    // The highest step, 3, came back from storage, so 1 to 3 stay silent and 4 is new. The
    // recorded events were not cleared, which is why the list below still begins with the steps of
    // the first run.
    for (int step : {1, 2, 3, 4}) Nth(again, 0).StateChanged(step);
    EXPECT_EQ(Values("tutorial_step_reached", "step"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Nth(again, 0).HighestStepReached(), 4);
}

TEST_F(TutorialManagerTest, LoadStartsWhatCanBeginAndCompletedTablesStayQuiet) {
    // A save with tutorials 1 to 4 completed: BuildCommunity starts at load.
    for (int type = 1; type <= 4; ++type) {
        // Tutorials are stored under their type number as text, "1" to "4" here, not under their
        // row index.
        ManagerStorage().GetStorageDict(std::to_string(type)).Set(Tutorial::IsCompletedKey, true);
    }
    // Bypasses Build: without a prepare function the test tutorials keep Ready at true, so the
    // constructor itself can start one.
    _manager = std::make_unique<TutorialManager>(ManagerStorage(), With(), TestTable(InitialRows()));
    ASSERT_NE(_manager->ActiveTutorial(), nullptr);
    EXPECT_EQ(_manager->ActiveTutorial()->GetTutorialType(), TutorialType::BuildCommunity);
    EXPECT_FALSE(AnyTriggerEnabled(*_manager));

    for (int type = 1; type <= 6; ++type) {
        ManagerStorage().GetStorageDict(std::to_string(type)).Set(Tutorial::IsCompletedKey, true);
    }
    _manager = std::make_unique<TutorialManager>(ManagerStorage(), With(), TestTable(InitialRows()));
    EXPECT_EQ(_manager->ActiveTutorial(), nullptr);
    EXPECT_TRUE(_manager->AllTutorialsFinished());
    EXPECT_FALSE(AnyTriggerEnabled(*_manager));
    // A type the table lacks is never finished.
    EXPECT_FALSE(_manager->IsTutorialFinished(TutorialType::InsufficientCranes));
}

TEST_F(TutorialManagerTest, TheIntermediaryForwardsAndAnswersForTheManager) {
    TutorialIntermediary intermediary;
    // With no manager set, both questions are answered with false.
    EXPECT_FALSE(intermediary.InitialTutorialFinished());
    EXPECT_FALSE(intermediary.HasActiveTutorial());
    std::vector<std::string> heard;
    // Listeners attach to the intermediary before it has a manager, and hear the one set later.
    intermediary.TutorialStartedEvent += [&](Tutorial&) { heard.push_back("started"); };
    intermediary.TutorialStoppedEvent += [&](Tutorial&) { heard.push_back("stopped"); };
    intermediary.TutorialFinishedEvent += [&](Tutorial&) { heard.push_back("finished"); };

    TutorialManager& m = Build(InitialRows());
    intermediary.SetTutorialManager(&m);
    intermediary.SetTutorialManager(&m);  // moved, not doubled
    Nth(m, 4).Ready = true;
    m.TryStartTutorial();
    EXPECT_TRUE(intermediary.HasActiveTutorial());
    Nth(m, 4).Finish();
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "stopped", "finished"}));
    // Rows 0 to 3 never began; finishing row 4, the last of the initial five, is enough for this
    // answer.
    EXPECT_TRUE(intermediary.InitialTutorialFinished());
    EXPECT_FALSE(intermediary.HasActiveTutorial());
    intermediary.SetTutorialManager(nullptr);
    // Zero shows that the handler was detached and that setting the same manager twice left no
    // extra one behind.
    EXPECT_EQ(m.TutorialStartedEvent.Count(), 0u);
}

}  // namespace
}  // namespace kor::testing
