// The game state's island-wide totals (with their analytics reports and their repair from the
// islands' stored values) and the play-time routine on the frame-stepping harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/state/GameStateTestSupport.h"
#include "engine/core/Time.h"

namespace kor::testing {
namespace {

std::vector<std::int64_t> Counts(const std::vector<Analytics::RecordedEvent>& events) {
    std::vector<std::int64_t> counts;
    for (const auto& event : events) counts.push_back(std::stoll(event.Parameters.at(0).Value));
    return counts;
}

TEST_F(GameStateTest, PopulationAndEmployeesReportAfterMoreThan25) {
    GameState& state = StartGameState();
    state.AddGlobalPopulation(10);
    state.AddGlobalPopulation(10);
    EXPECT_TRUE(AnalyticsEvents("population_reached").empty());
    EXPECT_EQ(state.PopulationAbsDelta(), 20);
    state.AddGlobalPopulation(6);
    EXPECT_EQ(Counts(AnalyticsEvents("population_reached")), std::vector<std::int64_t>{26});
    EXPECT_EQ(state.PopulationAbsDelta(), 0);
    EXPECT_EQ(state.GlobalPopulation(), 26);

    // Decreases count as much as increases.
    state.AddGlobalPopulation(30);
    state.AddGlobalPopulation(-30);
    EXPECT_EQ(Counts(AnalyticsEvents("population_reached")), (std::vector<std::int64_t>{26, 56, 26}));

    state.AddGlobalEmployees(25);
    EXPECT_TRUE(AnalyticsEvents("employees_reached").empty());  // 25 is not more than 25
    state.AddGlobalEmployees(1);
    EXPECT_EQ(Counts(AnalyticsEvents("employees_reached")), std::vector<std::int64_t>{26});
    EXPECT_EQ(state.EmployeesAbsDelta(), 0);

    // The other totals have no such counter; the abs-delta setters raise no value-changed event.
    std::vector<std::string> keys;
    state.ValueChangedEvent += [&](std::string_view key, const StateValue& oldValue, const StateValue& newValue) {
        keys.emplace_back(std::string(key) + " " + std::to_string(std::get<std::int32_t>(oldValue)) + "->" +
                          std::to_string(std::get<std::int32_t>(newValue)));
    };
    state.AddGlobalHappiness(40);
    state.AddGlobalHousing(-2);
    state.AddGlobalJobs(3);
    state.AddGlobalPopulation(1);
    EXPECT_EQ(keys, (std::vector<std::string>{"GlobalHappiness 0->40", "GlobalHousing 0->-2", "GlobalJobs 0->3",
                                              "GlobalPopulation 26->27"}));
    EXPECT_EQ(GameStateStorage().Get<std::int32_t>("PopulationAbsDelta", -1), 1);
}

TEST_F(GameStateTest, TotalsThatDisagreeWithTheIslandsAreRepairedAtStart) {
    GameStateStorage().Set("GlobalJobs", std::int32_t{40});
    GameStateStorage().Set("GlobalHappiness", std::int32_t{7});
    GameStateStorage().Set("GlobalPopulation", std::int32_t{0});
    IslandStateStorage("Island01").Set("Jobs", std::int32_t{20});
    IslandStateStorage("Island03").Set("Jobs", std::int32_t{15});
    IslandStateStorage("Island09").Set("Happiness", std::int32_t{7});
    IslandStateStorage("Island02").Set("Population", std::int32_t{30});
    IslandStateStorage("Island02").Set("Housing", std::int32_t{0});

    GameState& state = StartGameState();

    EXPECT_EQ(state.GlobalJobs(), 35);
    EXPECT_EQ(state.GlobalHappiness(), 7);
    EXPECT_EQ(state.GlobalPopulation(), 30);
    const auto& entries = Harness().Log().Entries();
    std::vector<std::string> warnings;
    for (const auto& entry : entries)
        if (entry.type == engine::LogType::Warning && entry.text.find("does not match") != std::string::npos)
            warnings.push_back(entry.text);
    // In the order happiness, housing, population, jobs, employees; only those that differ.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "GlobalPopulation 0 does not match sum of (island) population 30.",
                            "GlobalJobs 40 does not match sum of (island) jobs 35.",
                        }));
    // The repair goes through the setter: the population change reaches the analytics.
    EXPECT_EQ(Counts(AnalyticsEvents("population_reached")), std::vector<std::int64_t>{30});
}

TEST_F(GameStateTest, FirstStartCreatesEveryIslandsStateDictionary) {
    StartGameState();
    const StorageDictionary root = StorageController::GameRoot();
    for (const char* island :
         {"Island01", "Island02", "Island03", "Island04", "Island05", "Island06", "Island07", "Island08", "Island09"}) {
        ASSERT_TRUE(root.Contains(island)) << island;
        ASSERT_TRUE(root.GetStorageDict(island).Contains("IslandState")) << island;
        EXPECT_EQ(root.GetStorageDict(island).GetStorageDict("IslandState").InternalDictionary()->Size(), 0u);
    }
    EXPECT_FALSE(root.Contains("Island10"));
}

// ---- Play time

TEST_F(GameStateTest, OneLongFrameCountsOneElevenSecondStepAndNoMinute) {
    GameState& state = StartGameState();
    int steps = 0;
    state.SecondsPlayedChangedEvent += [&] { ++steps; };
    Harness().Step(1, 30.0f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(state.SecondsPlayedInThisSession(), 11);
    EXPECT_EQ(state.MinutesPlayedInThisSession(), 0);
    // 8 seconds carried over: 4 more make the next step.
    Harness().Step(1, 3.0f);
    EXPECT_EQ(steps, 1);
    Harness().Step(1, 1.0f);
    EXPECT_EQ(steps, 2);
}

TEST_F(GameStateTest, SixtyOneOneSecondFramesCountFiveStepsAndAMinute) {
    GameState& state = StartGameState();
    std::vector<std::pair<std::int64_t, std::int64_t>> minutes;
    std::vector<std::int64_t> stepFrames;
    state.SecondsPlayedChangedEvent += [&] { stepFrames.push_back(engine::Time::FrameCount()); };
    state.MinutePlayedEvent +=
        [&](std::int64_t oldMinutes, std::int64_t newMinutes) { minutes.emplace_back(oldMinutes, newMinutes); };
    Harness().Step(60, 1.0f);
    EXPECT_TRUE(minutes.empty());  // 60 is not more than 60
    Harness().Step(1, 1.0f);
    // A step once more than 11 seconds have gathered: frames 12, 23, 34, 45 and 56.
    EXPECT_EQ(stepFrames, (std::vector<std::int64_t>{12, 23, 34, 45, 56}));
    EXPECT_EQ(state.SecondsPlayedInThisSession(), 55);
    EXPECT_EQ(minutes, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 1}}));
    EXPECT_EQ(state.MinutesPlayedInThisSession(), 1);
    EXPECT_EQ(state.TotalMinutesPlayed(), 1);
}

TEST_F(GameStateTest, TheFifthMinuteOfEachRunCountsAFiveMinuteSession) {
    GameState& first = StartGameState();
    std::vector<std::string> changes;
    first.ValueChangedEvent += [&](std::string_view key, const StateValue& oldValue, const StateValue& newValue) {
        changes.emplace_back(std::string(key) + " " + std::to_string(std::get<std::int64_t>(oldValue)) + "->" +
                             std::to_string(std::get<std::int64_t>(newValue)));
    };
    // Frames of 61 seconds: one minute each (with a second carried over, up to the seventh).
    Harness().Step(4, 61.0f);
    EXPECT_EQ(first.TotalFiveMinuteSessions(), 0);
    Harness().Step(1, 61.0f);
    EXPECT_EQ(first.MinutesPlayedInThisSession(), 5);
    EXPECT_EQ(first.TotalFiveMinuteSessions(), 1);
    EXPECT_EQ(changes.back(), "TotalFiveMinuteSessions 0->1");
    EXPECT_EQ(changes[changes.size() - 2], "TotalMinutesPlayed 4->5");
    Harness().Step(2, 61.0f);
    EXPECT_EQ(first.TotalFiveMinuteSessions(), 1);  // the sixth and later minutes do not count again
    EXPECT_EQ(first.TotalMinutesPlayed(), 7);

    // A new run starts its own counters and counts its own fifth minute. (Its routine's first step
    // counts the frame it is built in, here one without duration.)
    Harness().Step(1, 0.0f);
    GameState& second = RestartGameState();
    EXPECT_EQ(second.MinutesPlayedInThisSession(), 0);
    EXPECT_EQ(second.SecondsPlayedInThisSession(), 0);
    Harness().Step(5, 61.0f);
    EXPECT_EQ(second.TotalFiveMinuteSessions(), 2);
    EXPECT_EQ(second.TotalMinutesPlayed(), 12);
}

TEST_F(GameStateTest, PlayTimeStopsWithTheGameState) {
    StartGameState();
    EXPECT_EQ(Runner().RunningRoutineCount(), 1u);
    RestartGameState();
    EXPECT_EQ(Runner().RunningRoutineCount(), 1u);  // the old routine ended with its game state
}

}  // namespace
}  // namespace kor::testing
