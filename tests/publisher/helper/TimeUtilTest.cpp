// The helper library's China-time clock on an injected clock: the date before any Initialize, the
// server time advancing in whole seconds, and calendar comparisons across a UTC day boundary.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/testing/RecordingLog.h"
#include "publisher/helper/TimeUtil.h"

namespace {

using kor::SDKHelp::TimeUtil;

// 2025-01-01 00:00:00 UTC in milliseconds since 1970.
constexpr std::int64_t NewYearUtc = 1735689600000;
constexpr std::int64_t Hour = 3600000;

class TimeUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetClock(_clock);
        TimeUtil::Reset();
    }
    void TearDown() override {
        engine::Time::SetClock(nullptr);
        TimeUtil::Reset();
    }

    std::shared_ptr<engine::ManualClock> _clock = std::make_shared<engine::ManualClock>(500.0);
};

TEST_F(TimeUtilTest, BeforeInitializeTheDateRunsFrom1970InChinaTime) {
    EXPECT_EQ(TimeUtil::GetDateString(), "1970-01-01 08:00:00");
    _clock->Advance(3661.4);
    EXPECT_EQ(TimeUtil::GetDateString(), "1970-01-01 09:01:01");
    EXPECT_EQ(TimeUtil::GetDateTime(), 3661000);
}

TEST_F(TimeUtilTest, AfterInitializeTheServerTimeAdvancesInWholeSecondsSinceItWasGiven) {
    _clock->Advance(10.6);  // rounded: the start is second 11
    TimeUtil::Initialize(NewYearUtc);
    EXPECT_EQ(TimeUtil::StartTime(), 11);
    EXPECT_EQ(TimeUtil::GetDateString(), "2025-01-01 08:00:00");
    _clock->Advance(4.6);  // 15.2 s since start-up: 4 whole seconds after the start
    EXPECT_EQ(TimeUtil::GetDateTime(), NewYearUtc + 4000);
    EXPECT_EQ(TimeUtil::GetDateString("HH:mm:ss"), "08:00:04");
    engine::testing::RecordingLog log;
    TimeUtil::log();
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "mServerTimestamp = 2025-01-01 08:00:00, mStartTime=11, diff = 4"));
    // The last millisecond of the China day, counted from 0001-01-01.
    EXPECT_EQ(TimeUtil::GetZeroTime(), kor::DateTime::UnixEpochTicks / 10000 + NewYearUtc + 24 * Hour - 1);
}

TEST_F(TimeUtilTest, CalendarComparisonsFollowTheChinaDayNotTheUtcDay) {
    struct Case {
        const char* what;
        std::int64_t t1;
        std::int64_t t2;
        bool sameDay;
        bool sameHour;
    };
    const std::array<Case, 5> cases = {{
        // 2024-12-31 17:00 UTC and 2025-01-01 15:00 UTC: both on 2025-01-01 in China.
        {"two UTC days, one China day", NewYearUtc - 7 * Hour, NewYearUtc + 15 * Hour, true, false},
        // 15:59:59.999 and 16:00 UTC: midnight in China between them.
        {"across China midnight", NewYearUtc - 8 * Hour - 1, NewYearUtc - 8 * Hour, false, false},
        {"one UTC day, two China days", NewYearUtc + 15 * Hour, NewYearUtc + 17 * Hour, false, false},
        {"same day of the year, another year", NewYearUtc, NewYearUtc + 365LL * 24 * Hour, false, false},
        {"same hour", NewYearUtc + 1000, NewYearUtc + 59 * 60000, true, true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TimeUtil::IsSameDay(c.t1, c.t2), c.sameDay);
        EXPECT_EQ(TimeUtil::IsSameHour(c.t1, c.t2), c.sameHour);
        EXPECT_TRUE(TimeUtil::IsSameDay(c.t1, c.t2) || !TimeUtil::IsSameHour(c.t1, c.t2));
    }
    EXPECT_TRUE(TimeUtil::IsSameMonth(NewYearUtc - 7 * Hour, NewYearUtc));
    EXPECT_FALSE(TimeUtil::IsSameYear(NewYearUtc - 8 * Hour - 1, NewYearUtc));
    EXPECT_TRUE(TimeUtil::IsSameMinute(NewYearUtc, NewYearUtc + 59999));
    EXPECT_FALSE(TimeUtil::IsSameSecond(NewYearUtc + 999, NewYearUtc + 1000));
}

}  // namespace
