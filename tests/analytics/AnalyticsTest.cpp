// The analytics facade sends nothing: the events that reach its sink are recorded in memory, with
// their parameters, up to a bound.
#include <gtest/gtest.h>

#include <string>

#include "analytics/Analytics.h"

namespace kor {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Analytics::ClearRecordedEvents(); }
    void TearDown() override { Analytics::ClearRecordedEvents(); }
};

TEST_F(AnalyticsTest, EventsReachTheRecordInOrder) {
    Analytics::PopulationReached(26);
    Analytics::StartBalanceGroupSet("B");
    Analytics::EmployeesReached(30);
    Analytics::SetABGroupCollection("B");  // a user property: nothing in this build
    Analytics::LogEvent("speedup");
    const auto& events = Analytics::RecordedEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].EventName, "population_reached");
    EXPECT_EQ(events[0].Parameters[0].Name, "count");
    EXPECT_EQ(events[0].Parameters[0].Value, "26");
    EXPECT_EQ(events[1].EventName, "start_balance_group");
    EXPECT_EQ(events[1].Parameters[0].Name, "abgroup");
    EXPECT_EQ(events[1].Parameters[0].Value, "B");
    EXPECT_EQ(events[2].EventName, "employees_reached");
    EXPECT_EQ(events[3].EventName, "speedup");
    EXPECT_TRUE(events[3].Parameters.empty());
}

TEST_F(AnalyticsTest, RecordKeepsTheLatestEvents) {
    for (std::size_t i = 0; i < Analytics::MaxRecordedEvents + 5; ++i)
        Analytics::LogEvent("e", "i", static_cast<std::int64_t>(i));
    const auto& events = Analytics::RecordedEvents();
    ASSERT_EQ(events.size(), Analytics::MaxRecordedEvents);
    EXPECT_EQ(events.front().Parameters[0].Value, "5");
    EXPECT_EQ(events.back().Parameters[0].Value, std::to_string(Analytics::MaxRecordedEvents + 4));
}

}  // namespace
}  // namespace kor
