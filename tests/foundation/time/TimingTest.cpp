/*
 * Runs a Timing on a storage dictionary while the harness plays frames, and checks what each clock
 * group then shows. A group's time is its stored base plus the trusted time since its stored
 * start, multiplied by its scale, so the tests move the trusted clock and compare the results in
 * seconds. State passes from one Timing to the next through the dictionary alone, which is how a
 * closed and reopened game is played out. The later tests follow the same clocks through a scene
 * component, a text conversion and the wait instructions of coroutines.
 */
#include "foundation/time/Timing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "ClockTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/time/TimingView.h"
#include "foundation/routines/WaitForAnimationTimeSeconds.h"
#include "foundation/routines/WaitForGameTimeSeconds.h"
#include "foundation/routines/WaitForUnscaledTimeSeconds.h"
#include "foundation/routines/WaitUntilUTCDateTime.h"

namespace kor {
namespace {

using namespace std::chrono_literals;
using testing::HarnessStart;

// In seconds. A tick is 1e-7 s, so this allows a difference of ten ticks.
constexpr double Tolerance = 1e-6;

// The trusted clock runs offline here: it is the device clock at start plus the harness's play time.
class TimingTest : public testing::OfflineClockTest {
protected:
    // Groups that a Timing creates are written here and can be read back by the test. A second
    // Timing built on the same dictionary goes on from them.
    StorageDictionary _storage;
};

// Adds nothing of its own: the wait tests need some component on which to start a coroutine.
class RoutineHost : public engine::Component {};

TEST_F(TimingTest, ANewGameClockStartsAtZeroAndKeepsRunningWhileTheGameIsClosed) {
    {
        // The inner scope ends this Timing before the restart, so only the stored group can carry
        // the clock over.
        Timing timing(_storage);
        EXPECT_EQ(timing.GameTime(), 0.0);
        EXPECT_EQ(timing.AnimationTime(), 0.0);
        Harness().Step(10, 1.0f);
        EXPECT_NEAR(timing.GameTime(), 10.0, Tolerance);
        EXPECT_NEAR(timing.AnimationTime(), 10.0, Tolerance);  // created at its first read, same moment
        EXPECT_NEAR(timing.AnimationTimeSpan().TotalSeconds(), 10.0, Tolerance);
    }
    // Closed for an hour: the next run's first guess moves the trusted clock by the device's hour.
    Restart(HarnessStart() + TimeSpan(1, 0, 10));
    // The start stored at the first read still counts: 10 s played plus 3600 s closed gives 3610.
    Timing timing(_storage);
    EXPECT_NEAR(timing.GameTime(), 3610.0, Tolerance);
}

TEST_F(TimingTest, TheGroupIsCreatedOnItsFirstReadAndStoredWithItsThreeKeys) {
    Timing timing(_storage);
    // Constructing a Timing stores no group; the read on the next line is made only for its side
    // effect of creating one.
    EXPECT_FALSE(_storage.Contains("GameGroup"));
    timing.GameTime();
    const StorageDictionary group = _storage.GetStorageDict("GameGroup");
    // The fallback of -1 tells a missing key from a stored 0, which is the value a new group must
    // have.
    EXPECT_EQ(group.Get<std::int64_t>("BaseTime", -1), 0);
    EXPECT_EQ(group.Get<std::int64_t>("StartTicks", -1), AntiCheatDateTime::UtcNow().Ticks());
    EXPECT_EQ(group.Get<double>("Scale", -1.0), 1.0);
    // Reading one clock must not create the group of another.
    EXPECT_FALSE(_storage.Contains("AnimationGroup"));
    EXPECT_EQ(timing.GetStartTicks(DeltaTimeType::Game), AntiCheatDateTime::UtcNow().Ticks());
    EXPECT_EQ(timing.GetBaseTime(DeltaTimeType::Game), 0);
}

TEST_F(TimingTest, GroupKeysByType) {
    EXPECT_EQ(Timing::GetTimeGroupKey(DeltaTimeType::Unscaled), "UnscaledGroup");
    EXPECT_EQ(Timing::GetTimeGroupKey(DeltaTimeType::Animation), "AnimationGroup");
    EXPECT_EQ(Timing::GetTimeGroupKey(DeltaTimeType::Game), "GameGroup");
    // Values outside the enumeration, above or below it, fall back to the unscaled group instead
    // of failing.
    EXPECT_EQ(Timing::GetTimeGroupKey(static_cast<DeltaTimeType>(7)), "UnscaledGroup");
    EXPECT_EQ(Timing::GetTimeGroupKey(static_cast<DeltaTimeType>(-1)), "UnscaledGroup");
}

TEST_F(TimingTest, SetTimeScaleContinuesFromTheCurrentValueWithoutAJump) {
    Timing timing(_storage);
    // Both clocks are read before any frame is played because a group starts at its first use.
    // Without this the unscaled clock would start at its later read and show 0 instead of 110.
    timing.GameTime();
    timing.GetTime(DeltaTimeType::Unscaled);
    Harness().Step(100, 1.0f);
    ASSERT_NEAR(timing.GameTime(), 100.0, Tolerance);

    // The 100 s reached so far must be kept as they are and only later time doubled: 100 + 10 * 2
    // = 120. Applying the new scale to the whole span would make the clock jump to 200.
    timing.SetTimeScale(DeltaTimeType::Game, 2.0);
    EXPECT_NEAR(timing.GameTime(), 100.0, Tolerance);
    EXPECT_EQ(timing.GetTimeScale(DeltaTimeType::Game), 2.0);
    Harness().Step(10, 1.0f);
    EXPECT_NEAR(timing.GameTime(), 120.0, Tolerance);
    EXPECT_NEAR(timing.GetTime(DeltaTimeType::Unscaled), 110.0, Tolerance);

    // One frame of 0.25 s gives the game clock a delta of 0.25 * 2 = 0.5, while the animation
    // group, still at scale 1, keeps 0.25.
    Harness().Step(1, 0.25f);
    EXPECT_FLOAT_EQ(timing.GetDeltaTime(DeltaTimeType::Game), 0.5f);
    EXPECT_FLOAT_EQ(timing.GetDeltaTime(DeltaTimeType::Animation), 0.25f);

    // A scale below 1 is stored as 1, so the clock goes on from 120 + 0.5 = 120.5 and gains 4 s in
    // the next four frames.
    timing.SetTimeScale(DeltaTimeType::Game, 0.5);
    EXPECT_EQ(timing.GetTimeScale(DeltaTimeType::Game), 1.0);
    EXPECT_NEAR(timing.GameTime(), 120.5, Tolerance);
    Harness().Step(4, 1.0f);
    EXPECT_NEAR(timing.GameTime(), 124.5, Tolerance);
}

struct ScaleCase {
    const char* name;
    double requested;
    double stored;

    friend void PrintTo(const ScaleCase& value, std::ostream* out) { *out << value.name; }
};

class TimeScales : public TimingTest, public ::testing::WithParamInterface<ScaleCase> {};

// Runs on both scalable groups. NaN needs its own row because every ordered comparison with it is
// false, so a plain "less than 1" test would let it through.
TEST_P(TimeScales, NeverRunSlowerThanRealTime) {
    Timing timing(_storage);
    for (DeltaTimeType type : {DeltaTimeType::Game, DeltaTimeType::Animation}) {
        timing.SetTimeScale(type, GetParam().requested);
        EXPECT_EQ(timing.GetTimeScale(type), GetParam().stored);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScales,
                         ::testing::Values(ScaleCase{"Half", 0.5, 1.0}, ScaleCase{"Zero", 0.0, 1.0},
                                           ScaleCase{"Negative", -3.0, 1.0},
                                           ScaleCase{"NaN", std::numeric_limits<double>::quiet_NaN(), 1.0},
                                           ScaleCase{"One", 1.0, 1.0}, ScaleCase{"Faster", 2.5, 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimingTest, TheUnscaledClockKeepsItsScale) {
    Timing timing(_storage);
    timing.GetTime(DeltaTimeType::Unscaled);
    Harness().Step(5, 1.0f);
    timing.SetTimeScale(DeltaTimeType::Unscaled, 2.0);
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error,
                                         "Cannot change the timescale of the Unscaled time group."));
    EXPECT_EQ(timing.GetTimeScale(DeltaTimeType::Unscaled), 1.0);
    // A base of 0 together with a reading of 5 s shows that the refused call did not move the
    // start of the clock either.
    EXPECT_EQ(timing.GetBaseTime(DeltaTimeType::Unscaled), 0);
    EXPECT_NEAR(timing.GetTime(DeltaTimeType::Unscaled), 5.0, Tolerance);
    // A value outside the enumeration is the unscaled clock as well.
    timing.SetTimeScale(static_cast<DeltaTimeType>(7), 2.0);
    EXPECT_EQ(Harness().Log().Count(engine::LogType::Error), 2u);
    EXPECT_EQ(timing.GetTimeScale(DeltaTimeType::Unscaled), 1.0);
}

TEST_F(TimingTest, AGroupWithoutStartTicksRestartsAtItsBaseTimeOnEveryRead) {
    // Stores 500,000,000 ticks, which is 50 s, and leaves out StartTicks before the Timing is
    // built. With no start on record the current moment is taken as the start on each read, so no
    // elapsed time is ever added to the 50 s.
    _storage.GetStorageDict("GameGroup").Set("BaseTime", std::int64_t{500'000'000});
    Timing timing(_storage);
    EXPECT_NEAR(timing.GameTime(), 50.0, Tolerance);
    Harness().Step(10, 1.0f);
    EXPECT_NEAR(timing.GameTime(), 50.0, Tolerance);
    EXPECT_EQ(timing.GetStartTicks(DeltaTimeType::Game), AntiCheatDateTime::UtcNow().Ticks());
}

TEST_F(TimingTest, UtcNowIsTheTrustedClockInSeconds) {
    Harness().Step(3, 0.5f);
    EXPECT_DOUBLE_EQ(Timing::UtcNow(), static_cast<double>(AntiCheatDateTime::UtcNow().Ticks()) * 1e-7);
    // The three frames add up to 1.5 s, which is why the distance from the harness start may be up
    // to 2 s.
    EXPECT_NEAR(Timing::UtcNow(), static_cast<double>(HarnessStart().Ticks()) * 1e-7, 2.0);
}

TEST_F(TimingTest, TheTimingViewHandsTheGameClocksToSceneComponents) {
    Timing timing(_storage);
    timing.SetTimeScale(DeltaTimeType::Game, 3.0);
    auto& view = engine::GameObject::Create("TimingView").AddComponent<TimingView>();
    EXPECT_EQ(view.GameTime(), 0.0);  // not initialised yet
    // Until this call the view has no Timing to ask and answers 0. Afterwards four frames of 0.5 s
    // at scale 3 give 6 s, and one frame's delta is 1.5.
    view.Initialize(timing);
    ASSERT_EQ(TimingView::Instance(), &view);
    Harness().Step(4, 0.5f);
    EXPECT_NEAR(TimingView::Instance()->GameTime(), 6.0, Tolerance);
    EXPECT_FLOAT_EQ(view.GetDeltaTime(DeltaTimeType::Game), 1.5f);
    EXPECT_FLOAT_EQ(view.GetDeltaTime(DeltaTimeType::Unscaled), 0.5f);
}

// The text is year, month, day, hour, minute and second in the device's local time; the offset is
// how far that device is ahead of UTC.
struct YmdhmsCase {
    const char* name;
    int utcOffsetHours;
    const char* text;
    std::optional<DateTime> utc;  // none: 0 with the warning

    friend void PrintTo(const YmdhmsCase& value, std::ostream* out) { *out << value.name; }
};

class ConvertYMDhms : public TimingTest, public ::testing::WithParamInterface<YmdhmsCase> {};

TEST_P(ConvertYMDhms, ReadsLocalTimeIntoUtcSeconds) {
    const YmdhmsCase& c = GetParam();
    Harness().DeviceClock().SetUtcOffset(std::chrono::hours(c.utcOffsetHours));
    const std::int64_t seconds = Timing::ConvertYMDhmsToUtc(c.text);
    if (c.utc) {
        // Both sides count whole seconds from the zero of DateTime, so the result is not a Unix
        // timestamp.
        EXPECT_EQ(seconds, c.utc->Ticks() / TimeSpan::TicksPerSecond);
        EXPECT_EQ(Harness().Log().Count(engine::LogType::Warning), 0u);
    } else {
        EXPECT_EQ(seconds, 0);
        EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Warning,
                                             std::string("Unable to parse ymdhms format ") + c.text + ": "));
    }
}

// Local time minus the offset gives UTC: midnight one hour ahead is 23:00 of the day before, and
// 13:45:01 three hours behind is 16:45:01. The failing rows cover a text that is too short, a
// month out of range and a letter among the digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConvertYMDhms,
    ::testing::Values(YmdhmsCase{"NewYearOneHourAhead", 1, "20200101000000", DateTime(2019, 12, 31, 23, 0, 0)},
                      YmdhmsCase{"NewYearInUtc", 0, "20200101000000", DateTime(2020, 1, 1)},
                      YmdhmsCase{"AfternoonThreeHoursBehind", -3, "20240615134501", DateTime(2024, 6, 15, 16, 45, 1)},
                      YmdhmsCase{"OnlyFourDigits", 1, "2020", std::nullopt},
                      YmdhmsCase{"MonthThirteen", 0, "20201301000000", std::nullopt},
                      YmdhmsCase{"NotANumber", 0, "2020010100x000", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct WaitCase {
    const char* name;
    // A factory rather than a finished instruction, because the parameters exist before the test
    // has built its Timing and set the scales.
    std::function<std::unique_ptr<engine::CustomYieldInstruction>(Timing&)> make;
    double seconds;  // trusted seconds until the wait is over

    friend void PrintTo(const WaitCase& value, std::ostream* out) { *out << value.name; }
};

class WaitInstructions : public TimingTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitInstructions, HoldARoutineUntilTheirClockReachesTheEnd) {
    Timing timing(_storage);
    timing.SetTimeScale(DeltaTimeType::Game, 2.0);
    timing.SetTimeScale(DeltaTimeType::Animation, 4.0);
    const double start = Timing::UtcNow();
    // Shared ownership lets the coroutine hold the instruction while the test still queries it at
    // the end.
    std::shared_ptr<engine::CustomYieldInstruction> wait = GetParam().make(timing);
    EXPECT_TRUE(wait->KeepWaiting());

    std::optional<double> resumedAfter;
    auto& host = engine::GameObject::Create("host").AddComponent<RoutineHost>();
    // The lambda captures nothing and takes its values as parameters, since those are kept in the
    // coroutine frame while captures would die with the temporary lambda. The result is passed by
    // reference and so has to outlive the routine.
    host.StartCoroutine([](std::shared_ptr<engine::CustomYieldInstruction> w, std::optional<double>& resumed,
                           double begin) -> engine::Routine {
        co_yield engine::WaitUntil(w);
        resumed = Timing::UtcNow() - begin;
    }(wait, resumedAfter, start));

    const double expected = GetParam().seconds;
    // Stops one frame of 0.25 s short of the end, where the routine must still be waiting.
    Harness().RunFor(expected - 0.25, 0.25f);
    EXPECT_FALSE(resumedAfter.has_value());
    // The first frame reaches the end and the second leaves room for a resume one frame later. The
    // upper bound below, 0.26 s past the end, allows for just that frame and a little rounding.
    Harness().Step(2, 0.25f);
    ASSERT_TRUE(resumedAfter.has_value());
    EXPECT_GE(*resumedAfter, expected - 0.01);
    EXPECT_LE(*resumedAfter, expected + 0.26);
    EXPECT_FALSE(wait->KeepWaiting());
}

// The scales set in the test shorten the waits: 5 game seconds at double speed take 2.5 trusted
// seconds, and 6 animation seconds at fourfold speed take 1.5. The other two waits follow unscaled
// time.
INSTANTIATE_TEST_SUITE_P(
    Clocks, WaitInstructions,
    ::testing::Values(
        WaitCase{"GameTimeAtDoubleSpeed",
                 [](Timing& timing) { return std::make_unique<WaitForGameTimeSeconds>(timing, 5.0); }, 2.5},
        WaitCase{"AnimationTimeAtFourfoldSpeed",
                 [](Timing& timing) { return std::make_unique<WaitForAnimationTimeSeconds>(timing, 6.0); }, 1.5},
        WaitCase{"UnscaledTime", [](Timing&) { return std::make_unique<WaitForUnscaledTimeSeconds>(4.0); }, 4.0},
        WaitCase{"UtcDateTime",
                 [](Timing&) {
                     return std::make_unique<WaitUntilUTCDateTime>(AntiCheatDateTime::UtcNow() + TimeSpan(0, 0, 3));
                 },
                 3.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kor
