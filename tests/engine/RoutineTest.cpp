/*
 * Runs coroutine routines in a stepped test engine and checks in which frame, and at which point
 * of it, a wait lets them go on. The fixture owns a harness and one host probe; a test starts
 * lambdas or Record as routines, advances time with harness.Step, then compares the shared journal
 * or the recorded frame numbers. Starting a routine already runs it to its first yield, so the
 * state before the first Step counts too. Further tests cover how routines end: by stopping, by an
 * exception, or through their host. The last test drives a Routine by hand, without a harness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::test::Journal;
using engine::test::Probe;
using Strings = std::vector<std::string>;

// Counts frames it ran in; the destructor tells when the coroutine frame is gone.
struct Alive {
    // In the body, flag means the parameter; it refers to the same bool as the member, so the
    // caller's variable is set.
    explicit Alive(bool& flag) : flag(flag) { flag = true; }
    ~Alive() { flag = false; }
    // A reference to the caller's variable, which therefore has to outlive the coroutine frame
    // that holds the guard.
    bool& flag;
};

// Makes Complete callable from a test, which can then choose between which two frames the
// operation ends.
class ManualOperation : public engine::AsyncOperation {
public:
    void Finish() { Complete(); }
};

class Polled : public engine::CustomYieldInstruction {
public:
    int polls = 0;
    int waitPolls = 3;
    // Counts before comparing: with waitPolls at 3, polls 1 and 2 return true and the third
    // returns false, which ends the wait.
    bool KeepWaiting() override { return ++polls < waitPolls; }
};

// Members are built in declaration order, so the journal and the harness exist when host is
// created, and they are destroyed in reverse. Moving host above them would create the probe too
// early.
class Routines : public ::testing::Test {
protected:
    Routines() : host(GameObject::Create("host").AddComponent<Probe>(journal, "host")) {}

    // Frame numbers at which the routine got past each step.
    Routine Record(engine::Yield (*make)(float), float seconds, int steps) {
        // The parameters are taken by value and so are copied into the coroutine frame; they stay
        // usable after the call to Record has returned.
        for (int i = 0; i < steps; ++i) {
            co_yield make(seconds);
            // Runs after the resume, so the number is that of the frame in which the wait ended,
            // not the one in which it was yielded.
            frames.push_back(engine::Time::FrameCount());
        }
    }

    // Declared before the harness, so they outlive the teardown calls that may still use them.
    Journal journal;
    // Filled by routines through this, so a test that records twice has to clear it in between.
    std::vector<std::int64_t> frames;
    engine::testing::Harness harness;
    Probe& host;
};

TEST_F(Routines, NextFrameRunsTheFirstStepNowThenOncePerFrameAfterUpdate) {
    // A coroutine lambda reads its captures through the closure object, not from its own frame.
    // The closure therefore has to be a named local that lives as long as the routine can still be
    // resumed; a temporary would leave it with a dangling this.
    auto body = [this]() -> Routine {
        journal.push_back("step 1");
        co_yield engine::NextFrame();
        journal.push_back("step 2");
        // Yielding nullptr waits for the next frame, just as NextFrame does.
        co_yield nullptr;
        journal.push_back("step 3");
    };
    harness.Step();  // the host has started
    // Drops the entries of the host's own start-up, so the comparisons below can list the whole
    // journal.
    journal.clear();
    engine::Coroutine running = host.StartCoroutine(body());
    EXPECT_EQ(journal, (Strings{"step 1"}));
    EXPECT_TRUE(running.IsRunning());
    harness.Step();
    // The exact list fixes the place of the resume: after the host's Update and before its
    // LateUpdate.
    EXPECT_EQ(journal, (Strings{"step 1", "host.Update", "step 2", "host.LateUpdate"}));
    harness.Step();
    EXPECT_EQ(journal.back(), "host.LateUpdate");
    EXPECT_EQ(journal[journal.size() - 2], "step 3");
    // The third resume runs off the end of the body, so the handle reads as finished in that same
    // frame, without one more step.
    EXPECT_FALSE(running.IsRunning());
}

TEST_F(Routines, ScaledSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    // At scale 0.5 a frame of 0.25 real seconds adds 0.125 scaled seconds, so one scaled second
    // takes 8 frames. These values are exact in binary, so no rounding shifts the frame in which
    // the wait ends.
    engine::Time::SetTimeScale(0.5f);
    harness.Step(1, 0.25f);  // frame 1
    host.StartCoroutine(Record(&engine::WaitForSeconds, 1.0f, 1));
    harness.Step(7, 0.25f);  // frames 2..8: scaled time grows by 0.125 per frame
    EXPECT_TRUE(frames.empty());
    harness.Step(1, 0.25f);  // frame 9: one scaled second has passed
    EXPECT_EQ(frames, (std::vector<std::int64_t>{9}));

    frames.clear();
    // Started after frame 9 with the scale still at 0.5. Real time grows by the full 0.25 per
    // frame, so the second is over after 4 frames, in frame 13; scaled time would have needed 8.
    host.StartCoroutine(Record(&engine::WaitForSecondsRealtime, 1.0f, 1));
    harness.Step(3, 0.25f);
    EXPECT_TRUE(frames.empty());
    harness.Step(1, 0.25f);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{13}));
}

TEST_F(Routines, ScaledWaitsStandStillAtTimeScaleZeroAndLongFramesAreClamped) {
    host.StartCoroutine(Record(&engine::WaitForSeconds, 0.5f, 1));
    // The scale changes after the wait was yielded but before a frame has run, so the wait has to
    // follow the scale of the running frames, not the one at its start.
    engine::Time::SetTimeScale(0.0f);
    harness.Step(10, 1.0f);
    EXPECT_TRUE(frames.empty());
    engine::Time::SetTimeScale(1.0f);
    // One clamped frame has to fall short of the 0.5 second wait and two have to cover it. The
    // expectations thus rely on a MaximumDeltaTime of at least 0.25 and less than 0.5.
    harness.Step(1, 10.0f);  // a hitch counts as MaximumDeltaTime of game time
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), engine::Time::MaximumDeltaTime());
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 10.0f);
    EXPECT_TRUE(frames.empty());
    harness.Step(1, 10.0f);
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    auto body = [this]() -> Routine {
        co_yield engine::WaitForEndOfFrame();
        journal.push_back("end of frame 1");
        co_yield engine::WaitForEndOfFrame();
        journal.push_back("end of frame 2");
    };
    host.onUpdate = [&](Probe& self) {
        // Limits the start to the first Update; without the check a further routine would start in
        // each frame and mix its entries into the journal.
        if (self.updates == 1) self.StartCoroutine(body());
    };
    harness.Step();
    // Were the second wait satisfied in the same pass, the last entry would already be "end of
    // frame 2".
    EXPECT_EQ(journal.back(), "end of frame 1");
    EXPECT_EQ(journal[journal.size() - 2], "host.LateUpdate");
    harness.Step();
    EXPECT_EQ(journal.back(), "end of frame 2") << "a wait yielded at the end of a frame waits for the next one";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "host.LateUpdate"), 2);
}

// The end-of-frame pass steps only routines it could resume; one whose wait for the end of the frame
// sits in a nested routine, or that turns from waiting for the next frame to the end of one, is still
// resumed there.
TEST_F(Routines, EndOfFrameWaitsInNestedRoutinesAndAfterOtherWaitsAreKept) {
    auto nested = [this]() -> Routine {
        co_yield engine::WaitForEndOfFrame();
        journal.push_back("nested end of frame");
    };
    auto outer = [&]() -> Routine {
        co_yield engine::NextFrame();
        co_yield nested();
        journal.push_back("outer after nested");
        co_yield engine::NextFrame();
        co_yield engine::WaitForEndOfFrame();
        journal.push_back("outer end of frame");
    };
    auto idle = []() -> Routine {
        // Stays in the next-frame wait for good, which gives the end-of-frame pass a routine it
        // has nothing to do for, started ahead of outer.
        for (;;) co_yield engine::NextFrame();
    };
    host.onUpdate = [&](Probe& self) {
        if (self.updates == 1) {
            self.StartCoroutine(idle());
            self.StartCoroutine(outer());
        }
    };
    auto lastAfterLateUpdate = [&] {
        // The search runs backwards, and base() of the reverse iterator found points one past the
        // match. The range is thus what was journalled after the latest LateUpdate; with no match
        // it would be the whole journal.
        const auto late = std::find(journal.rbegin(), journal.rend(), "host.LateUpdate");
        return Strings(late.base(), journal.end());
    };
    harness.Step();  // frame 1: outer waits for the next frame
    EXPECT_EQ(lastAfterLateUpdate(), Strings{});
    harness.Step();  // frame 2: outer starts nested, which waits for this frame's end
    // The outer routine goes on in the same end-of-frame pass in which the nested one ends, then
    // yields NextFrame, so nothing more follows in frame 2.
    EXPECT_EQ(lastAfterLateUpdate(), (Strings{"nested end of frame", "outer after nested"}));
    harness.Step();  // frame 3: outer turns to the end of frame
    // In frame 3 outer resumes from NextFrame before LateUpdate and yields the end-of-frame wait
    // there; the same frame's end still has to pick it up.
    EXPECT_EQ(lastAfterLateUpdate(), Strings{"outer end of frame"});
}

TEST_F(Routines, PredicatesAndWaitObjectsArePolledOncePerFrame) {
    int untilPolls = 0;
    bool open = false;
    auto until = [&]() -> Routine {
        co_yield engine::WaitUntil([&] {
            ++untilPolls;
            return open;
        });
        journal.push_back("until done");
    };
    bool busy = true;
    auto whileBusy = [&]() -> Routine {
        co_yield engine::WaitWhile([&] { return busy; });
        journal.push_back("while done");
    };
    Polled polled;
    auto custom = [&]() -> Routine {
        // Passes the test's own object as an lvalue, so its poll count can be read from outside
        // while the routine waits on it.
        co_yield engine::WaitUntil(polled);
        journal.push_back("custom done");
    };
    auto owned = [&]() -> Routine {
        co_yield Polled{};  // owned by the routine
        journal.push_back("owned done");
    };
    host.StartCoroutine(until());
    host.StartCoroutine(whileBusy());
    host.StartCoroutine(custom());
    host.StartCoroutine(owned());
    // StartCoroutine has run the body up to the yield, yet the predicate has not been called;
    // polling begins with the next frame.
    EXPECT_EQ(untilPolls, 0) << "not polled in the frame it was yielded";

    harness.Step(2);
    EXPECT_EQ(untilPolls, 2);
    EXPECT_EQ(polled.polls, 2);
    // Changed between frames, so the third poll is the first to see the new values. The two Polled
    // objects end on that poll by their own count, as 3 < 3 is false.
    open = true;
    busy = false;
    harness.Step();
    EXPECT_EQ(untilPolls, 3);
    EXPECT_EQ(polled.polls, 3);
    for (const char* done : {"until done", "while done", "custom done", "owned done"}) {
        EXPECT_NE(std::find(journal.begin(), journal.end(), done), journal.end()) << done;
    }
}

// Counts the live copies of a lambda's capture.
struct Counted {
    // The parameter hides the member of the same name, so this-> is needed to reach the pointer.
    explicit Counted(int& live) : live(&live) { ++*this->live; }
    // Declaring a copy constructor suppresses the implicit move, so moving a capture also comes
    // through here and is counted. A capture destroyed twice would drive the count below zero.
    Counted(const Counted& other) : live(other.live) { ++*live; }
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --*live; }
    int* live;
};

// A capturing lambda written as a temporary inside the co_yield is destroyed twice by g++ 12, so it
// is refused at compile time; one without anything to destroy is taken as it is.
template <class F>
concept TakenAsPredicate = requires(F&& predicate) {
    // A requires expression checks whether the calls compile and does not run them, so a refused
    // argument makes the concept false instead of breaking the build.
    engine::WaitUntil(std::forward<F>(predicate));
    engine::WaitWhile(std::forward<F>(predicate));
};
using HandleCapture = decltype([handle = engine::Handle<GameObject>()] { return handle.IsAlive(); });
using SharedCapture = decltype([shared = std::make_shared<int>()] { return *shared > 0; });
using PlainCapture = decltype([value = 1.0] { return value > 0; });
// A plain type stands for a temporary here, because F&& is then an rvalue reference. Both captures
// have destructors with work to do, so both are refused.
static_assert(!TakenAsPredicate<HandleCapture> && !TakenAsPredicate<SharedCapture>);
// The same lambdas passed as lvalues are accepted, const or not; this is the form the test below
// uses.
static_assert(TakenAsPredicate<HandleCapture&> && TakenAsPredicate<const SharedCapture&>);
static_assert(TakenAsPredicate<PlainCapture> && TakenAsPredicate<bool (*)()>);

TEST_F(Routines, PredicatesCapturingHandlesAndSharedPointersReleaseEachCaptureOnce) {
    GameObject& target = GameObject::Create("target");
    const engine::Handle<GameObject> handle(target);
    const auto flag = target.LifeFlag();
    // The baseline is taken while the target still holds its flag and before the routine copies
    // the handle. Once the target and the copies are gone, the count has to be exactly one lower.
    const long flagUsers = flag.use_count();
    auto shared = std::make_shared<int>(0);
    int live = 0;
    bool finished = false;
    auto body = [&]() -> Routine {
        // Named locals live in the coroutine frame, so these captures are released when the frame
        // goes, not when the wait ends.
        auto targetAlive = [handle] { return handle.IsAlive(); };
        co_yield engine::WaitWhile(targetAlive);
        auto valueSet = [shared, tally = Counted(live)] { return *shared > 0; };
        co_yield engine::WaitUntil(valueSet);
        finished = true;
    };
    host.StartCoroutine(body());
    harness.Step(2);
    GameObject::Destroy(target);  // marked dead (its life flag too) at the end of this frame
    // The target dies at the end of the first of these frames; the second lets the WaitWhile see
    // the dead handle and the routine move on to its next wait.
    harness.Step(2);
    *shared = 1;
    harness.Step(2);
    ASSERT_TRUE(finished);
    // Only the test's own handle and flag are left of the target's life flag; nothing else holds
    // the shared value.
    EXPECT_EQ(flag.use_count(), flagUsers - 1);
    EXPECT_EQ(shared.use_count(), 1);
    // Zero means that copies made and copies destroyed balance: a leak would leave it positive, a
    // double release negative.
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(handle.IsAlive());
}

TEST_F(Routines, NestedRoutinesStartAtOnceAndReleaseTheOuterInTheStepTheyEnd) {
    auto inner = [this]() -> Routine {
        journal.push_back("inner 1");
        co_yield engine::NextFrame();
        journal.push_back("inner 2");
    };
    auto immediate = [this]() -> Routine {
        journal.push_back("immediate");
        // Makes the lambda a coroutine although it has no yield; without it the body would be a
        // plain function that returns no Routine.
        co_return;
    };
    auto outer = [&]() -> Routine {
        journal.push_back("outer 1");
        co_yield inner();
        journal.push_back("outer 2");
        co_yield engine::WaitFor(immediate());
        journal.push_back("outer 3");
    };
    harness.Step();
    journal.clear();
    engine::Coroutine running = host.StartCoroutine(outer());
    // Both entries come from StartCoroutine itself: the outer body runs to its yield, and the
    // nested routine takes its first step right there.
    EXPECT_EQ(journal, (Strings{"outer 1", "inner 1"}));
    harness.Step();
    // One resume carries the chain from "inner 2" to "outer 3". The end of inner releases outer,
    // and immediate finishes in its first step, so neither costs a frame.
    EXPECT_EQ(journal, (Strings{"outer 1", "inner 1", "host.Update", "inner 2", "outer 2", "immediate", "outer 3",
                                "host.LateUpdate"}));
    EXPECT_FALSE(running.IsRunning());
}

TEST_F(Routines, AsyncOperationsAndOtherCoroutinesCanBeAwaited) {
    auto operation = std::make_shared<ManualOperation>();
    auto waitOperation = [&]() -> Routine {
        co_yield operation;
        frames.push_back(engine::Time::FrameCount());
    };
    auto longer = [&]() -> Routine {
        // The first yield is reached inside StartCoroutine, the other two in frames 2 and 3, so
        // the loop runs out in frame 4.
        for (int i = 0; i < 3; ++i) co_yield nullptr;
    };
    harness.Step();  // frame 1
    host.StartCoroutine(waitOperation());
    engine::Coroutine longRunning = host.StartCoroutine(longer());
    auto waitCoroutine = [&]() -> Routine {
        co_yield longRunning;
        // Adding 100 marks which routine wrote the entry: 105 is the waiter on the coroutine in
        // frame 5.
        frames.push_back(100 + engine::Time::FrameCount());
    };
    host.StartCoroutine(waitCoroutine());
    harness.Step(2);  // frames 2, 3
    operation->Finish();
    harness.Step();  // frame 4: the operation is done, the long routine ends
    harness.Step();  // frame 5: the waiter on the routine resumes
    EXPECT_EQ(frames, (std::vector<std::int64_t>{4, 105}));
}

TEST_F(Routines, RoutinesEndWithTheirHostDestroyedOrDeactivatedButNotDisabled) {
    bool destroyedFrame = false, deactivatedFrame = false, disabledFrame = false;
    int disabledSteps = 0;
    // Captures nothing and gets its flag as a reference parameter, so one lambda can serve two
    // hosts with separate flags.
    auto forever = [](bool& alive) -> Routine {
        Alive guard(alive);
        for (;;) co_yield nullptr;
    };
    auto counting = [&]() -> Routine {
        Alive guard(disabledFrame);
        for (;;) {
            ++disabledSteps;
            co_yield nullptr;
        }
    };
    // The three probes sit on separate objects, so ending one routine cannot touch the others.
    Probe& destroyed = GameObject::Create("destroyed").AddComponent<Probe>(journal, "a");
    Probe& deactivated = GameObject::Create("deactivated").AddComponent<Probe>(journal, "b");
    Probe& disabled = GameObject::Create("disabled").AddComponent<Probe>(journal, "c");
    engine::Coroutine a = destroyed.StartCoroutine(forever(destroyedFrame));
    engine::Coroutine b = deactivated.StartCoroutine(forever(deactivatedFrame));
    engine::Coroutine c = disabled.StartCoroutine(counting());
    harness.Step();

    // Destruction is deferred, so a is checked after the next Step, whereas deactivation is
    // checked at once.
    GameObject::Destroy(destroyed.GetGameObject());
    deactivated.GetGameObject().SetActive(false);
    disabled.SetEnabled(false);
    EXPECT_FALSE(b.IsRunning()) << "deactivation stops at once";
    harness.Step();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(destroyedFrame) << "the coroutine frame is destroyed";
    EXPECT_FALSE(deactivatedFrame);
    EXPECT_TRUE(c.IsRunning());
    EXPECT_TRUE(disabledFrame);
    // One step at the start and one in each of the two frames; the frame with the component
    // disabled counts like the other.
    EXPECT_EQ(disabledSteps, 3);

    deactivated.GetGameObject().SetActive(true);
    harness.Step();
    EXPECT_FALSE(b.IsRunning()) << "reactivation does not bring a stopped routine back";

    // The counting routine's guard writes to this test's locals as its frame goes: it goes now, not
    // in the harness's shutdown after they are gone.
    GameObject::Destroy(disabled.GetGameObject());
    harness.Step();
    EXPECT_FALSE(disabledFrame);
}

TEST_F(Routines, ARoutineFrameGoesBeforeItsDestroyedHost) {
    // Locals of a routine may refer to the host in their destructors (scope guards).
    struct TouchesHost {
        Probe& host;
        Journal& journal;
        // Reads the name through the component and its object, so both still have to exist when
        // the coroutine frame is destroyed.
        ~TouchesHost() { journal.push_back("guard sees " + host.GetGameObject().Name()); }
    };
    Probe& owner = GameObject::Create("owner").AddComponent<Probe>(journal, "owner");
    auto body = [&]() -> Routine {
        TouchesHost guard{owner, journal};
        for (;;) co_yield nullptr;
    };
    owner.StartCoroutine(body());
    harness.Step();
    GameObject::Destroy(owner.GetGameObject());
    harness.Step();
    ASSERT_FALSE(journal.empty());
    // The guard's entry has to be the last one, so it comes after whatever the host itself
    // journals while it is being destroyed.
    EXPECT_EQ(journal.back(), "guard sees owner");
}

TEST_F(Routines, StopCoroutineStopAllAndStoppingFromInside) {
    int steps = 0;
    auto counter = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_yield nullptr;
        }
    };
    // Captured by reference and assigned once StartCoroutine returns, so it has to be declared
    // ahead of the lambda.
    engine::Coroutine self;
    bool selfAlive = false;
    auto stopsItself = [&]() -> Routine {
        Alive guard(selfAlive);
        // The first step runs inside StartCoroutine, before self has been assigned. This yield
        // puts the stop off to a later step, where the handle refers to the running routine.
        co_yield nullptr;
        host.StopCoroutine(self);
        journal.push_back("after stop");  // the body goes on to its next yield, then ends
        co_yield nullptr;
        journal.push_back("never");
    };
    engine::Coroutine first = host.StartCoroutine(counter());
    engine::Coroutine second = host.StartCoroutine(counter());
    self = host.StartCoroutine(stopsItself());
    EXPECT_EQ(steps, 2);
    host.StopCoroutine(first);
    EXPECT_FALSE(first.IsRunning());
    harness.Step();
    // Two counts came from the starts; in this frame the second counter alone adds one, as the
    // first was stopped before it.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(self.IsRunning());
    EXPECT_FALSE(selfAlive);
    host.StopAllCoroutines();
    EXPECT_FALSE(second.IsRunning());
    harness.Step(2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "never"), 0);
}

TEST_F(Routines, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    int otherSteps = 0;
    auto failing = []() -> Routine {
        co_yield nullptr;
        throw std::runtime_error("routine failed");
    };
    // The exception of the inner routine ends the outer one too, and it is logged once for the
    // pair.
    auto nestedFailing = [&]() -> Routine { co_yield failing(); };
    auto other = [&]() -> Routine {
        for (;;) {
            ++otherSteps;
            co_yield nullptr;
        }
    };
    auto failsAtOnce = []() -> Routine {
        throw std::logic_error("first step failed");
        co_return;
    };
    engine::Coroutine failed = host.StartCoroutine(failing());
    engine::Coroutine nested = host.StartCoroutine(nestedFailing());
    host.StartCoroutine(other());
    // The body throws during its first step, inside this call. The exception is logged and the
    // caller gets a handle that has already ended.
    engine::Coroutine atOnce = host.StartCoroutine(failsAtOnce());
    EXPECT_FALSE(atOnce.IsRunning());
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Exception, "std::logic_error: first step failed"));
    harness.Step(2);
    EXPECT_FALSE(failed.IsRunning());
    EXPECT_FALSE(nested.IsRunning());
    // One entry for failsAtOnce, one for failing and one for the nested pair.
    EXPECT_EQ(harness.Log().Count(engine::LogType::Exception), 3u);
    const auto& entry = harness.Log().Entries().back();
    EXPECT_EQ(entry.text, "std::runtime_error: routine failed");
    EXPECT_FALSE(entry.stackTrace.empty());
    // One step at the start and two frames: the routines that failed beside it did not hold this
    // one up.
    EXPECT_EQ(otherSteps, 3);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    host.GetGameObject().SetActive(false);
    auto body = []() -> Routine { co_yield nullptr; };
    engine::Coroutine refused = host.StartCoroutine(body());
    // The caller still gets a handle to ask; it reads as not running, and the refusal shows in the
    // error log.
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "is inactive"));
}

TEST(RoutineByHand, MoveNextAndCurrentStepWithoutAnEngine) {
    auto body = []() -> Routine {
        co_yield engine::WaitForSeconds(2.0f);
        co_yield engine::WaitUntil([] { return true; });
        co_yield nullptr;
    };
    Routine routine = body();
    // The body has not begun before the first MoveNext, so there is no yield to show yet.
    EXPECT_EQ(routine.Current().Kind(), engine::YieldKind::None);
    // MoveNext runs to the next yield without waiting, so the two seconds merely describe what the
    // caller would have to wait for.
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.Current().Kind(), engine::YieldKind::Seconds);
    EXPECT_FLOAT_EQ(routine.Current().Seconds(), 2.0f);
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.Current().Kind(), engine::YieldKind::Until);
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.Current().Kind(), engine::YieldKind::NextFrame);
    // The fourth call runs off the end of the body and returns false; asking again gives false
    // once more.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_TRUE(routine.IsDone());
    EXPECT_FALSE(routine.MoveNext());

    auto throwing = []() -> Routine {
        throw std::runtime_error("by hand");
        co_return;
    };
    Routine failing = throwing();
    // Without an engine to log it, the exception reaches the caller of MoveNext, and the routine
    // still counts as done.
    EXPECT_THROW(failing.MoveNext(), std::runtime_error);
    EXPECT_TRUE(failing.IsDone());
}

}  // namespace
