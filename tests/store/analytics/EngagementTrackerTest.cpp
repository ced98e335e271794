// The engagement reports on the harness's frames with the trusted clock offline (the device clock at
// start plus the frames' time): the first report at once with about 0 ms, one a minute after, and
// a pause whose time in the background is not counted.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analytics/Analytics.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/time/ClockTestSupport.h"
#include "foundation/values/TimeSpan.h"
#include "store/analytics/EngagementTracker.h"

namespace kor {
namespace {

class EngagementTrackerTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        OfflineClockTest::SetUp();
        Analytics::ClearRecordedEvents();
        _runner = std::make_unique<RoutineRunner>("GameRoutineRunner");
    }
    void TearDown() override {
        _tracker.reset();
        _runner.reset();
        Analytics::ClearRecordedEvents();
        OfflineClockTest::TearDown();
    }

    // The events of the tracker so far: each report as its milliseconds, the others by name.
    static std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const Analytics::RecordedEvent& event : Analytics::RecordedEvents()) {
            if (event.EventName == "bw_engagement")
                events.push_back(event.Parameters.at(0).Value);
            else if (event.EventName.starts_with("app_to_"))
                events.push_back(event.EventName);
        }
        return events;
    }
    static std::int64_t Milliseconds(const std::string& value) { return std::stoll(value); }

    std::unique_ptr<RoutineRunner> _runner;
    std::unique_ptr<EngagementTracker> _tracker;
};

TEST_F(EngagementTrackerTest, TheFirstReportComesAtOnceWithAboutNothingThenOneEveryMinute) {
    _tracker = std::make_unique<EngagementTracker>(*_runner);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_LE(Milliseconds(Events()[0]), 20);
    EXPECT_GE(Milliseconds(Events()[0]), 0);

    Harness().Step(59, 1.0f);
    EXPECT_EQ(Events().size(), 1u);
    Harness().Step(2, 1.0f);
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_NEAR(static_cast<double>(Milliseconds(Events()[1])), 60000.0, 1100.0);
    Harness().Step(60, 1.0f);
    ASSERT_EQ(Events().size(), 3u);
    EXPECT_NEAR(static_cast<double>(Milliseconds(Events()[2])), 60000.0, 1100.0);
}

TEST_F(EngagementTrackerTest, TenMinutesInTheBackgroundAreNotCounted) {
    // No frame runs in the background; the trusted clock moves on meanwhile.
    TimeSpan away;
    _tracker = std::make_unique<EngagementTracker>(*_runner, [&away] { return AntiCheatDateTime::UtcNow() + away; });
    Harness().Step(30, 1.0f);
    _tracker->ApplicationPause(true);
    std::vector<std::string> events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_NEAR(static_cast<double>(Milliseconds(events[1])), 30000.0, 1100.0);
    EXPECT_EQ(events[2], "app_to_background");

    away = TimeSpan::FromMinutes(10);
    _tracker->ApplicationPause(false);
    EXPECT_EQ(Events().back(), "app_to_foreground");

    Harness().Step(20, 1.0f);
    _tracker->ApplicationQuit();
    events = Events();
    ASSERT_EQ(events.size(), 5u);
    // The 20 s played since the resume, not the ten minutes before it.
    EXPECT_NEAR(static_cast<double>(Milliseconds(events[4])), 20000.0, 1100.0);
}

TEST_F(EngagementTrackerTest, AReportsCountRestartsAtEachReport) {
    _tracker = std::make_unique<EngagementTracker>(*_runner);
    Harness().Step(20, 1.0f);
    _tracker->ApplicationQuit();
    _tracker->ApplicationQuit();
    const std::vector<std::string> events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_NEAR(static_cast<double>(Milliseconds(events[1])), 20000.0, 1100.0);
    EXPECT_LE(Milliseconds(events[2]), 20);
}

TEST_F(EngagementTrackerTest, NoReportAfterTheRunnerIsReleased) {
    _tracker = std::make_unique<EngagementTracker>(*_runner);
    _runner->Release();
    Harness().Step(120, 1.0f);
    EXPECT_EQ(Events().size(), 1u);
}

}  // namespace
}  // namespace kor
