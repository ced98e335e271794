/*
 * Checks how RoutineRunner drives coroutines and scheduled actions on simulated frames. A routine
 * started on the main thread runs at once up to its first open wait, passes waits that are already
 * over within the same frame up to a bound, and leaves the running count when it ends, fails or is
 * stopped. Work handed over from another thread is queued and carried out on the main thread in
 * the next frame. Release stops everything, and later requests for work are refused with a logged
 * error.
 */
#include "foundation/routines/RoutineRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/time/ClockTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/time/Timing.h"
#include "foundation/routines/WaitForGameTimeSeconds.h"

namespace kor {
namespace {

using engine::LogType;

class RoutineRunnerTest : public testing::OfflineClockTest {};

class PlainHost : public engine::Component {};

// Notes the frame number before and after three waits. The first two are over as soon as they are
// yielded and the third needs a new frame, so the runner gives {0, 0, 0, 1} where a component
// gives {0, 1, 2, 3}. Both arguments are references kept by the suspended coroutine, so they must
// outlive it.
engine::Routine RecordFrames(std::vector<std::int64_t>& frames, const Timing& timing) {
    frames.push_back(engine::Time::FrameCount());
    co_yield WaitForGameTimeSeconds(timing, 0.0);
    frames.push_back(engine::Time::FrameCount());
    co_yield engine::WaitUntil([] { return true; });
    frames.push_back(engine::Time::FrameCount());
    co_yield engine::NextFrame();
    frames.push_back(engine::Time::FrameCount());
}

// Never ends by itself. It counts before it waits, so the count is one ahead of the frames stepped
// since the start.
engine::Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_yield engine::NextFrame();
    }
}

TEST_F(RoutineRunnerTest, AWaitThatIsAlreadyOverContinuesInTheSameFrame) {
    StorageDictionary storage;
    Timing timing(storage);
    RoutineRunner runner("GameRoutineRunner");
    std::vector<std::int64_t> onRunner;
    runner.StartCoroutine(RecordFrames(onRunner, timing));
    // The engine's own stepping loses a frame on each wait, which is what the runner saves.
    auto& host = engine::GameObject::Create("host").AddComponent<PlainHost>();
    std::vector<std::int64_t> onComponent;
    host.StartCoroutine(RecordFrames(onComponent, timing));

    Harness().Step(3);
    EXPECT_EQ(onRunner, (std::vector<std::int64_t>{0, 0, 0, 1}));
    EXPECT_EQ(onComponent, (std::vector<std::int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(runner.RunningRoutineCount(), 0u);
}

TEST_F(RoutineRunnerTest, SatisfiedWaitsAreSteppedAtMostABoundedNumberOfTimesPerFrame) {
    RoutineRunner runner("GameRoutineRunner");
    int steps = 0;
    // The counter is a parameter, not a capture: parameters are kept in the coroutine's own frame,
    // while captures live in the lambda object, which is gone once this statement ends.
    runner.StartCoroutine([](int& count) -> engine::Routine {
        for (int i = 0; i < 2500; ++i) {
            ++count;
            co_yield engine::WaitUntil([] { return true; });
        }
    }(steps));

    // The 2500 steps take three bursts: Bound + 1 during the start, as many again in the next
    // frame and the rest in the one after. A different bound may need a different loop count for
    // these checks to hold.
    constexpr int Bound = RoutineRunner::MaxSatisfiedWaitStepsPerFrame;
    EXPECT_EQ(steps, Bound + 1);  // the step past the bound yields its wait to the next frame
    EXPECT_EQ(runner.RunningRoutineCount(), 1u);
    Harness().Step();
    EXPECT_EQ(steps, 2 * (Bound + 1));
    Harness().Step();
    EXPECT_EQ(steps, 2500);
    EXPECT_EQ(runner.RunningRoutineCount(), 0u);
}

TEST_F(RoutineRunnerTest, StopCoroutineStopsOnlyWhatWasStartedHere) {
    RoutineRunner runner("GameRoutineRunner");
    int frames = 0;
    const RoutineRunner::RoutineId id = runner.StartCoroutine(CountFrames(frames));
    Harness().Step(2);
    // One count from the start itself and one from each of the two frames.
    ASSERT_EQ(frames, 3);
    ASSERT_TRUE(runner.IsRunning(id));

    runner.StopCoroutine(id);
    Harness().Step(2);
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(runner.IsRunning(id));
    EXPECT_EQ(Harness().Log().Count(LogType::Warning), 0u);

    // Stopping a running routine is silent, but stopping it again warns. The text names the runner
    // and the routine's number, which is 1 for the first one started.
    runner.StopCoroutine(id);
    EXPECT_TRUE(Harness().Log().Contains(LogType::Warning,
                                         "Routine 'GameRoutineRunner routine #1' didn't start. Cannot stop it."));
}

TEST_F(RoutineRunnerTest, AFrameActionRunsNowAndOncePerFrameOnUnscaledTimeUntilStopped) {
    RoutineRunner runner("GameRoutineRunner");
    // Gives the current frame a known length of 0.25 s, which the immediate first call then
    // receives.
    Harness().Step(1, 0.25f);
    // Paused game time does not pause the frame action's clock.
    engine::Time::SetTimeScale(0.0f);
    std::vector<float> durations;
    const RoutineRunner::RoutineId id =
        runner.StartEveryFrame([&durations](float unscaledDeltaTime) { durations.push_back(unscaledDeltaTime); });
    ASSERT_EQ(durations, std::vector<float>{0.25f});  // the first call is at once, with this frame's time
    Harness().Step(1, 0.5f);
    // A long frame is passed on in full, neither cut short nor split into several calls.
    Harness().Step(1, 2.0f);
    EXPECT_EQ(durations, (std::vector<float>{0.25f, 0.5f, 2.0f}));
    EXPECT_TRUE(runner.IsRunning(id));

    runner.StopCoroutine(id);
    Harness().Step(3);
    EXPECT_EQ(durations.size(), 3u);
    EXPECT_FALSE(runner.IsRunning(id));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RoutineRunnerTest, ARoutineThatEndsOrFailsIsForgotten) {
    RoutineRunner runner("GameRoutineRunner");
    runner.StartCoroutine([]() -> engine::Routine { co_return; }());
    runner.StartCoroutine([]() -> engine::Routine {
        co_yield engine::NextFrame();
        throw std::runtime_error("broken routine");
    }());
    // The first routine ended inside StartCoroutine and is already forgotten, so the second,
    // waiting for its frame, is the one counted.
    EXPECT_EQ(runner.RunningRoutineCount(), 1u);
    Harness().Step(2);
    EXPECT_EQ(runner.RunningRoutineCount(), 0u);
    // The exception is logged and does not escape from the frame step. Neither ending counts as a
    // stop, so there is no warning.
    EXPECT_TRUE(Harness().Log().Contains(LogType::Exception, "broken routine"));
    EXPECT_EQ(Harness().Log().Count(LogType::Warning), 0u);
}

TEST_F(RoutineRunnerTest, RoutinesKeepRunningAcrossSceneChanges) {
    engine::SceneManager::Register("First", [](engine::Scene) {});
    engine::SceneManager::Register("Second", [](engine::Scene) {});
    // Loaded before the runner is created, so the runner comes to life in a scene that the second
    // load replaces.
    Harness().LoadScene("First", engine::LoadSceneMode::Single);
    RoutineRunner runner("GameRoutineRunner");
    int frames = 0;
    runner.StartCoroutine(CountFrames(frames));
    Harness().LoadScene("Second", engine::LoadSceneMode::Single);
    // Taken after the load, so frames that the load itself steps do not matter.
    const int before = frames;
    Harness().Step(3);
    EXPECT_EQ(frames, before + 3);
    EXPECT_NE(engine::GameObject::Find("GameRoutineRunner"), nullptr);
}

TEST_F(RoutineRunnerTest, ReleaseStopsEverythingAndRefusesLaterWork) {
    auto runner = std::make_unique<RoutineRunner>("ServerRoutineRunner");
    int frames = 0;
    int once = 0;
    int repeated = 0;
    runner->StartCoroutine(CountFrames(frames));
    // Due after 1 s, while the release comes after 0.3 s. The 20 frames that follow cover 2 s, so
    // a surviving schedule would have run.
    runner->Invoke([&once] { ++once; }, 1.0f, false);
    runner->InvokeRepeating([&repeated] { ++repeated; }, 0.0f, 0.1f, false);
    Harness().Step(3, 0.1f);
    ASSERT_EQ(frames, 4);
    ASSERT_GT(repeated, 0);
    const int repeatedBefore = repeated;

    runner->Release();
    Harness().Step(20, 0.1f);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, repeatedBefore);
    EXPECT_EQ(engine::GameObject::Find("ServerRoutineRunner"), nullptr);
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
    EXPECT_EQ(runner->ScheduledActionCount(), 0u);

    Harness().Log().Clear();
    // A refused start returns an id that tests as false, and the coroutine's body never runs, so
    // the frame count stays at 4.
    EXPECT_FALSE(runner->StartCoroutine(CountFrames(frames)));
    runner->Invoke([] {}, 0.0f, false);
    runner->InvokeRepeating([] {}, 0.0f, 1.0f, false);
    // A start from another thread is refused as well. Joining first makes sure its error is logged
    // before the errors are counted.
    std::thread worker([&] { runner->StartCoroutine(CountFrames(frames)); });
    worker.join();
    runner->StopCoroutine(RoutineRunner::RoutineId{1});
    runner->CancelInvoke([] {});
    Harness().Step(2);
    // Two refused starts, one invoke and one invoke-repeating make four. StopCoroutine and
    // CancelInvoke stay silent after the release, with neither error nor warning.
    EXPECT_EQ(Harness().Log().Count(LogType::Error), 4u);
    const engine::testing::RecordingLog& log = Harness().Log();
    EXPECT_TRUE(log.Contains(LogType::Error, "RoutineRunner is already destroyed. Cannot start new coroutine."));
    EXPECT_TRUE(log.Contains(LogType::Error, "RoutineRunner is already destroyed. Cannot invoke."));
    EXPECT_TRUE(log.Contains(LogType::Error, "RoutineRunner is already destroyed. Cannot invoke-repeating."));
    EXPECT_EQ(Harness().Log().Count(LogType::Warning), 0u);
    EXPECT_EQ(frames, 4);
    runner.reset();  // a second release through the destructor is harmless
}

TEST_F(RoutineRunnerTest, WorkHandedOverFromAnotherThreadRunsOnTheMainThreadFromTheNextFrame) {
    RoutineRunner runner("GameSparksRoutineRunner");
    const std::thread::id mainThread = std::this_thread::get_id();
    // Optionals tell "has not run yet" apart from any value the worker's jobs could record.
    std::optional<std::thread::id> routineThread;
    std::optional<std::int64_t> routineFrame;
    std::optional<double> actionRealtime;
    std::optional<std::thread::id> actionThread;

    std::thread worker([&] {
        runner.StartCoroutine([](std::optional<std::thread::id>& thread, std::optional<std::int64_t>& frame)
                                  -> engine::Routine {
            thread = std::this_thread::get_id();
            frame = engine::Time::FrameCount();
            co_return;
        }(routineThread, routineFrame));
        runner.Invoke(
            [&] {
                actionThread = std::this_thread::get_id();
                actionRealtime = engine::Time::RealtimeSinceStartup();
            },
            2.0f, true);
    });
    // With the worker finished, both requests are certain to be queued before the first frame is
    // stepped.
    worker.join();
    // Nothing is carried out, and nothing of the runner's bookkeeping touched, until a frame.
    EXPECT_FALSE(routineThread.has_value());
    EXPECT_EQ(runner.RunningRoutineCount(), 0u);
    EXPECT_EQ(runner.ScheduledActionCount(), 0u);

    Harness().Step(1, 0.5f);
    ASSERT_TRUE(routineThread.has_value());
    EXPECT_EQ(*routineThread, mainThread);
    EXPECT_EQ(routineFrame, 1);
    EXPECT_EQ(runner.ScheduledActionCount(), 1u);
    // The 2 s delay counts from the frame that took the action over, not from the worker's call.
    // Three frames of 0.5 s reach 1.5 s, too early, and the fourth reaches 2.0 s exactly.
    const double handedOver = engine::Time::RealtimeSinceStartup();

    Harness().Step(3, 0.5f);
    EXPECT_FALSE(actionRealtime.has_value());
    Harness().Step(1, 0.5f);
    ASSERT_TRUE(actionRealtime.has_value());
    EXPECT_DOUBLE_EQ(*actionRealtime - handedOver, 2.0);
    EXPECT_EQ(*actionThread, mainThread);
    EXPECT_EQ(runner.ScheduledActionCount(), 0u);
}

TEST_F(RoutineRunnerTest, ManyThreadsHandOverWhileTheMainThreadRunsFrames) {
    RoutineRunner runner("GameRoutineRunner");
    constexpr int Threads = 4;
    constexpr int PerThread = 250;
    // Plain ints are enough here: the workers merely hand over the code that changes them, and it
    // runs on the main thread. The workers themselves write to the finished counter, which is
    // therefore atomic.
    int routines = 0;
    int actions = 0;
    int repeats = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < PerThread; ++i) {
                runner.StartCoroutine([](int& count) -> engine::Routine {
                    co_yield engine::NextFrame();
                    ++count;
                }(routines));
                // Each closure counts as an action of its own. If they were taken for the same
                // action, later ones would replace earlier ones and the total would fall short of
                // 1000.
                runner.Invoke([&actions] { ++actions; }, 0.0f, false);
            }
            ++finished;
        });
    }
    // The frames below last 0 s, so game time stands still: the first run happens and the second,
    // a full second later, never comes due.
    runner.InvokeRepeating([&repeats] { ++repeats; }, 0.0f, 1.0f, false);
    while (finished < Threads) Harness().Step(1, 0.0f);
    for (std::thread& worker : workers) worker.join();
    // The last routines handed over need one frame to start and another to get past their wait, so
    // frames must still follow after the workers have ended.
    Harness().Step(3, 0.0f);

    EXPECT_EQ(routines, Threads * PerThread);
    EXPECT_EQ(actions, Threads * PerThread);
    EXPECT_EQ(runner.RunningRoutineCount(), 0u);
    EXPECT_EQ(runner.ScheduledActionCount(), 1u);  // the repeating action, not cancelled
    EXPECT_EQ(repeats, 1);
}

}  // namespace
}  // namespace kor
