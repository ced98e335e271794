/*
 * Schedules actions through ActionInvoker and steps simulated frames to see when they run. A
 * schedule is found by its action alone, whichever host is passed, and scheduling the same action
 * again replaces the earlier schedule. The clock object records the scaled time of each run, so
 * the tests can check both the number of runs and their moments. An action can run only on a
 * frame, so the tolerances are slightly wider than one frame step.
 */
#include "foundation/routines/ActionInvoker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace kor {
namespace {

using engine::LogType;

// An empty component: a schedule needs one to run on and ends when its object is destroyed.
class Host : public engine::Component {};

// An object whose member function is the scheduled action: every Bind of it is the same action.
class Clock {
public:
    void Tick() { ticks.push_back(engine::Time::ScaledTime()); }
    ActionInvoker::Action Action() { return ActionInvoker::Action::Bind(this, &Clock::Tick); }
    std::vector<double> ticks;
};

// Members are built in this order and destroyed in reverse, so the harness exists before the first
// game object is created and outlives the clock.
class ActionInvokerTest : public ::testing::Test {
protected:
    engine::testing::Harness _harness;
    Host& _host = engine::GameObject::Create("host").AddComponent<Host>();
    Host& _otherHost = engine::GameObject::Create("other host").AddComponent<Host>();
    Clock _clock;
};

struct OverrideCase {
    const char* name;
    float first;
    float second;

    // GoogleTest finds this by its name and prints the case's name in failures instead of its raw
    // bytes.
    friend void PrintTo(const OverrideCase& value, std::ostream* out) { *out << value.name; }
};

class OverridingAOneShot : public ActionInvokerTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(OverridingAOneShot, RunsItOnceAtTheMomentOfTheNewSchedule) {
    ActionInvoker::Invoke(_host, _clock.Action(), GetParam().first, false);
    ActionInvoker::Invoke(_host, _clock.Action(), GetParam().second, false);
    EXPECT_TRUE(_harness.Log().Contains(LogType::Warning, "[ActionInvoker] Overriding enumerator for action '"));
    EXPECT_TRUE(_harness.Log().Contains(LogType::Warning, "Clock::"));

    // Ten seconds outlast both delays, 2 s and 5 s, so a run left over from the replaced schedule
    // would show up as a second tick.
    _harness.RunFor(10.0, 0.25f);
    ASSERT_EQ(_clock.ticks.size(), 1u);
    EXPECT_NEAR(_clock.ticks[0], GetParam().second, 0.26);
    EXPECT_FALSE(ActionInvoker::IsInvoking(_host, _clock.Action()));
}

INSTANTIATE_TEST_SUITE_P(Moments, OverridingAOneShot,
                         ::testing::Values(OverrideCase{"Earlier", 5.0f, 2.0f}, OverrideCase{"Later", 2.0f, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionInvokerTest, OverridingARepeatingActionNeverRunsItTwicePerPeriod) {
    ActionInvoker::InvokeRepeating(_host, _clock.Action(), 0.0f, 1.0f, false);
    _harness.RunFor(0.5, 0.125f);
    ActionInvoker::InvokeRepeating(_host, _clock.Action(), 0.0f, 1.0f, false);
    _harness.RunFor(5.0, 0.125f);

    // Once before the override, then only the new schedule: right after 0.5 s and every second after
    // (the replaced one would have added a tick at 1.125 s, 2.125 s, ...).
    ASSERT_EQ(_clock.ticks.size(), 6u);
    // Starts at 2 because the gap between the first two ticks spans the override and is shorter
    // than a full period.
    for (std::size_t i = 2; i < _clock.ticks.size(); ++i) EXPECT_NEAR(_clock.ticks[i] - _clock.ticks[i - 1], 1.0, 0.13);
    EXPECT_TRUE(ActionInvoker::IsInvoking(_host, _clock.Action()));
    ActionInvoker::CancelInvoke(_host, _clock.Action());
    EXPECT_FALSE(ActionInvoker::IsInvoking(_host, _clock.Action()));
    // Three more periods pass, enough for a schedule that survived the cancelling to show itself.
    _harness.RunFor(3.0, 0.125f);
    EXPECT_EQ(_clock.ticks.size(), 6u);
}

TEST_F(ActionInvokerTest, IsInvokingUntilAOneShotHasRun) {
    ActionInvoker::Invoke(_host, _clock.Action(), 1.0f, false);
    // The same member function bound to another object is a different action.
    Clock other;
    EXPECT_TRUE(ActionInvoker::IsInvoking(_otherHost, _clock.Action()));  // the host is not consulted
    EXPECT_FALSE(ActionInvoker::IsInvoking(_host, other.Action()));
    // The action is due at 1.0 s, between the two runs: still pending after 0.9 s, done after 1.1
    // s.
    _harness.RunFor(0.9, 0.1f);
    EXPECT_TRUE(ActionInvoker::IsInvoking(_host, _clock.Action()));
    _harness.RunFor(0.2, 0.1f);
    EXPECT_EQ(_clock.ticks.size(), 1u);
    EXPECT_FALSE(ActionInvoker::IsInvoking(_host, _clock.Action()));
}

TEST_F(ActionInvokerTest, CancellingThroughAnotherHostRemovesTheEntryAndTheActionNeverRuns) {
    ActionInvoker::Invoke(_host, _clock.Action(), 2.0f, false);
    ActionInvoker::CancelInvoke(_otherHost, _clock.Action());
    EXPECT_FALSE(ActionInvoker::IsInvoking(_host, _clock.Action()));
    // Scheduled anew for later: the first routine wakes at 2 s and must leave the new schedule alone.
    ActionInvoker::Invoke(_host, _clock.Action(), 5.0f, false);
    _harness.RunFor(3.0, 0.25f);
    EXPECT_TRUE(_clock.ticks.empty());
    EXPECT_TRUE(ActionInvoker::IsInvoking(_host, _clock.Action()));
    // Brings the clock to 6 s, past the second schedule's 5 s. The earlier 3 s had passed the
    // first one's 2 s without a tick.
    _harness.RunFor(3.0, 0.25f);
    ASSERT_EQ(_clock.ticks.size(), 1u);
    EXPECT_NEAR(_clock.ticks[0], 5.0, 0.26);
}

TEST_F(ActionInvokerTest, NextFrameAndRealTime) {
    ActionInvoker::InvokeNextFrame(_host, _clock.Action());
    EXPECT_TRUE(_clock.ticks.empty());
    _harness.Step();
    EXPECT_EQ(_clock.ticks.size(), 1u);

    // Paused game time holds scaled schedules, not real-time ones.
    engine::Time::SetTimeScale(0.0f);
    int realtimeRuns = 0;
    ActionInvoker::Action scaled = ActionInvoker::Action::Bind(&_clock, &Clock::Tick);
    ActionInvoker::Invoke(_host, scaled, 1.0f, false);
    ActionInvoker::Invoke(_host, [&realtimeRuns] { ++realtimeRuns; }, 1.0f, true);
    // Twice the delay passes in real time while scaled time stands still, so the scaled action
    // stays pending and the count stays at the one run from above.
    _harness.RunFor(2.0, 0.25f);
    EXPECT_EQ(realtimeRuns, 1);
    EXPECT_EQ(_clock.ticks.size(), 1u);
    EXPECT_TRUE(ActionInvoker::IsInvoking(_host, scaled));
}

TEST_F(ActionInvokerTest, ASchedulingRoutineEndsWithItsHost) {
    ActionInvoker::InvokeRepeating(_host, _clock.Action(), 0.0f, 0.5f, false);
    _harness.RunFor(1.0, 0.25f);
    ASSERT_GT(_clock.ticks.size(), 0u);
    engine::Object::Destroy(_host.GetGameObject());
    _harness.Step(1, 0.25f);  // the host goes at the end of this frame
    // Counted after the frame in which the host goes, because the action may still run during that
    // frame.
    const std::size_t before = _clock.ticks.size();
    _harness.RunFor(2.0, 0.25f);
    EXPECT_EQ(_clock.ticks.size(), before);
    EXPECT_FALSE(ActionInvoker::IsInvoking(_otherHost, _clock.Action()));
    // A new schedule of the same action on a living host replaces the dead one.
    ActionInvoker::Invoke(_otherHost, _clock.Action(), 0.5f, false);
    _harness.RunFor(1.0, 0.25f);
    // One more tick and no further ones: the replaced schedule's half-second repetition does not
    // come back with the new host.
    EXPECT_EQ(_clock.ticks.size(), before + 1);
}

}  // namespace
}  // namespace kor
