/*
 * Drives the engine frame by frame without a window and checks what happens in a frame and in
 * which order. Probe components write their callbacks to a shared journal; a test sets up objects,
 * clears the journal to drop the setup's entries, queues events or actions, steps the harness and
 * compares what was written. Two tests hand a backend of their own to the engine's run loop to see
 * how a run ends. The last tests create harnesses themselves, because engine state is global and
 * must return to its defaults between them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FatalError.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemClock.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Application;
using engine::GameObject;
using engine::test::Calls;
using engine::test::Journal;
using engine::test::Probe;
using Strings = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so every test here begins with an empty journal
// and a newly made harness.
class Frame : public ::testing::Test {
protected:
    Journal journal;  // outlives the harness: teardown calls still write to it
    engine::testing::Harness harness;
};

TEST_F(Frame, PhasesRunInTheirOrder) {
    // This probe goes through a frame before the measured one, so its Start is out of the way and
    // only its Update and LateUpdate appear in the expected list.
    Probe& old = GameObject::Create("old").AddComponent<Probe>(journal, "old");
    harness.Step();
    journal.clear();

    engine::MainThreadQueue::Post([this] { journal.push_back("posted"); });
    GameObject::Create("new").AddComponent<Probe>(journal, "new");
    engine::SceneManager::Register("Scene", [this](engine::Scene) { journal.push_back("scene built"); });
    harness.Step();
    journal.clear();
    // The load reaches 0.9 and activates with the frame's operations, after LateUpdate.
    auto load = engine::SceneManager::LoadSceneAsync("Scene", engine::LoadSceneMode::Additive);
    // The coroutine reads the captured this from the lambda object, not from a copy in its own
    // frame. The lambda therefore needs a name and must outlive the routine; calling a temporary
    // one would leave the capture dangling.
    auto body = [this]() -> engine::Routine {
        // StartCoroutine runs the body up to this yield at once, so "routine" is written when the
        // next frame resumes it, after the updates.
        co_yield nullptr;
        journal.push_back("routine");
        co_yield engine::WaitForEndOfFrame();
        journal.push_back("end of frame");
    };
    old.StartCoroutine(body());
    engine::MainThreadQueue::Post([this] { journal.push_back("posted"); });
    GameObject& fresh = GameObject::Create("fresh");
    fresh.AddComponent<Probe>(journal, "fresh");
    // Destroying an object during Update does not cut its frame short: fresh still gets Update and
    // LateUpdate, and its OnDisable and OnDestroy come last, even after the end of frame routine.
    old.onUpdate = [&fresh](Probe&) { GameObject::Destroy(fresh); };
    const std::size_t rendered = harness.Backend().RenderedFrames();
    // Drops the Awake and OnEnable entries of fresh, which were written when it was created. Its
    // Start is still to come and belongs to the measured frame.
    journal.clear();
    harness.Step();
    EXPECT_EQ(journal, (Strings{"posted", "fresh.Start", "old.Update", "new.Update", "fresh.Update", "routine",
                                "old.LateUpdate", "new.LateUpdate", "fresh.LateUpdate", "scene built",
                                "end of frame", "fresh.OnDisable", "fresh.OnDestroy"}));
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(harness.Backend().RenderedFrames(), rendered + 1);
}

TEST_F(Frame, ActionsPostedFromAnotherThreadRunOnTheMainThreadInTheNextFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            // The loop variable is captured by value because the action runs long after the loop
            // has moved on. The vectors are captured by reference, so the queue has to be drained
            // before the test returns.
            engine::MainThreadQueue::Post([&, i] {
                ranOn.push_back(std::this_thread::get_id());
                order.push_back(i);
            });
        }
    });
    // Joining first makes the check below meaningful: all three actions are queued by then, and an
    // empty order shows that posting alone runs nothing.
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before a frame drains the queue";
    EXPECT_FALSE([] {
        // Starts as true, the wrong answer, so the test passes only if the other thread really
        // stored false.
        bool isMain = true;
        std::thread([&] { isMain = engine::MainThreadQueue::IsMainThread(); }).join();
        return isMain;
    }());
    harness.Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ranOn, (std::vector<std::thread::id>(3, mainThread)));
}

TEST_F(Frame, APostedActionThatThrowsIsLoggedAndTheOthersStillRun) {
    bool ran = false;
    // Posted ahead of the good action, so the second one runs only if the exception is caught per
    // action and not around the whole queue.
    engine::MainThreadQueue::Post([] { throw std::runtime_error("posted failure"); });
    engine::MainThreadQueue::Post([&] { ran = true; });
    harness.Step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Exception, "posted failure"));
}

TEST_F(Frame, ApplicationNotificationsReachEveryActiveEnabledComponent) {
    engine::SceneManager::Register("Other", [this](engine::Scene) {
        GameObject::Create("other").AddComponent<Probe>(journal, "other");
    });
    harness.LoadScene("Other");
    GameObject& root = GameObject::Create("root");
    root.AddComponent<Probe>(journal, "root");
    GameObject::Create("child", root.GetTransform()).AddComponent<Probe>(journal, "child");
    GameObject& kept = GameObject::Create("kept");
    kept.AddComponent<Probe>(journal, "kept");
    engine::Object::DontDestroyOnLoad(kept);
    GameObject& inactive = GameObject::Create("inactive");
    inactive.AddComponent<Probe>(journal, "inactive");
    inactive.SetActive(false);
    GameObject::Create("disabled").AddComponent<Probe>(journal, "disabled").SetEnabled(false);
    // Lets the new probes have their Start now, so the measured frame holds just the
    // notifications, Update and LateUpdate.
    harness.Step();

    journal.clear();
    // The three events reach the probes in the order they are queued here, and before that frame's
    // Update.
    harness.Backend().QueuePause(true);
    harness.Backend().QueueFocus(false);
    harness.Backend().QueueLowMemory();
    harness.Step();
    const Strings expected{"Pause(true)", "Focus(false)", "LowMemory", "Update", "LateUpdate"};
    for (const char* tag : {"other", "root", "child", "kept"}) EXPECT_EQ(Calls(journal, tag), expected) << tag;
    EXPECT_TRUE(Calls(journal, "inactive").empty());
    EXPECT_TRUE(Calls(journal, "disabled").empty());
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Application::IsFocused());

    journal.clear();
    EXPECT_FALSE(Application::IsQuitting());
    engine::Engine::Shutdown();
    EXPECT_TRUE(Application::IsQuitting());
    for (const char* tag : {"other", "root", "child", "kept"}) {
        EXPECT_EQ(Calls(journal, tag), (Strings{"Quit", "OnDisable", "OnDestroy"})) << tag;
    }
    // An inactive object is already disabled, so shutdown brings it neither Quit nor OnDisable,
    // only OnDestroy.
    EXPECT_EQ(Calls(journal, "inactive"), (Strings{"OnDestroy"}));
}

TEST_F(Frame, RunEndsAfterTheFrameInWhichQuitWasRequested) {
    Probe& probe = GameObject::Create("quitter").AddComponent<Probe>(journal, "q");
    // Quit only requests the end. The frame goes on through LateUpdate and is rendered, which
    // gives the count of 1, and then the run tears the objects down and returns 0.
    probe.onUpdate = [](Probe&) { Application::Quit(); };
    engine::HeadlessBackend backend;
    EXPECT_EQ(engine::Engine::Run(backend), 0);
    EXPECT_EQ(Calls(journal, "q"), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Quit",
                                          "OnDisable", "OnDestroy"}));
    EXPECT_EQ(backend.RenderedFrames(), 1u);
}

// A backend that draws nothing.
class FatalErrorBackend final : public engine::Backend {
public:
    const char* Name() const override { return "fatal-error test"; }
    bool Initialize(const engine::BackendOptions&) override { return true; }
    void PollEvents() override {}
    void Render() override { ++frames; }
    void Present() override {}
    // The window is never reported as closed, so a run on this backend has to be ended by the
    // engine itself.
    bool IsCloseRequested() const override { return false; }
    void Shutdown() override {}
    int frames = 0;
};

// A fatal error thrown from a component's update or from a posted action is logged as an error,
// never as an exception (no crash report); the run ends after that frame with status 1 and the
// platform's message box shows the message, once.
class FatalErrorFrame : public Frame, public ::testing::WithParamInterface<bool> {};

TEST_P(FatalErrorFrame, EndsTheRunWithItsMessageShownAndExitStatusOne) {
    // False throws straight from Update, in the first frame. True posts the throwing action from
    // Update, and the queue is drained at the start of the next frame, so the failure comes in the
    // second. That is why up to two rendered frames are accepted below.
    const bool posted = GetParam();
    EXPECT_EQ(Application::ExitCode(), 0);
    Probe& probe = GameObject::Create("failing").AddComponent<Probe>(journal, "f");
    probe.onUpdate = [posted](Probe&) {
        if (!posted) throw engine::FatalError("the installation is broken");
        engine::MainThreadQueue::Post([] { throw engine::FatalError("the installation is broken"); });
    };
    FatalErrorBackend backend;
    EXPECT_EQ(engine::Engine::Run(backend), 1);
    EXPECT_EQ(Application::ExitCode(), 1);
    // The message is looked up in the harness's backend, although the run was given another one.
    // Comparing the whole list also proves that it was shown once.
    EXPECT_EQ(harness.Backend().Services().ErrorMessages(), Strings{"the installation is broken"});
    EXPECT_EQ(Application::FatalErrorMessage(), "the installation is broken");
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "the installation is broken"));
    EXPECT_FALSE(harness.Log().Contains(engine::LogType::Exception, "the installation is broken"));
    EXPECT_LE(backend.frames, 2) << "the run ended right after the failing frame";
}

// Bool() supplies false and true, so the test runs once for each source of the error.
INSTANTIATE_TEST_SUITE_P(FromAComponentOrAPostedAction, FatalErrorFrame, ::testing::Bool());

TEST_F(Frame, KeysGoDownAndUpInTheFramesTheBackendReportsThem) {
    std::vector<Strings> frames;
    Probe& probe = GameObject::Create("reader").AddComponent<Probe>(journal, "r");
    probe.onUpdate = [&](Probe&) {
        Strings seen;
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) seen.push_back("down");
        if (engine::Input::GetKey(engine::KeyCode::Escape)) seen.push_back("held");
        if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) seen.push_back("up");
        frames.push_back(seen);
    };
    harness.Step();
    // Press and release are both queued before the next frame, yet the release is seen one frame
    // later. A tap shorter than a frame thus still shows a frame with the key down.
    harness.TapKey(engine::KeyCode::Escape);
    harness.Step(3);
    harness.PressKey(engine::KeyCode::Escape);
    harness.PressKey(engine::KeyCode::Escape);  // a repeat is no new press
    harness.Step(2);
    EXPECT_EQ(frames, (std::vector<Strings>{{}, {"down", "held"}, {"up"}, {}, {"down", "held"}, {"held"}}));
}

TEST_F(Frame, TimeCountsFramesAndSeparatesScaledUnscaledAndRealTime) {
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    engine::Time::SetTimeScale(2.0f);
    // Four frames of 0.25 s make 1.0 s unscaled and, at scale 2, 2.0 s scaled with a delta of 0.5.
    // These values are exact in binary, so no rounding builds up.
    harness.Step(4, 0.25f);
    EXPECT_EQ(engine::Time::FrameCount(), 4);
    EXPECT_DOUBLE_EQ(engine::Time::UnscaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(engine::Time::ScaledTime(), 2.0);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.5f);
    harness.Advance(3.0);  // real time moves on between frames; frame values do not
    EXPECT_DOUBLE_EQ(engine::Time::RealtimeSinceStartup(), 4.0);
    EXPECT_DOUBLE_EQ(engine::Time::UnscaledTime(), 1.0);
    // A negative scale is stored as 0, so scaled time can stand still but not run backwards.
    engine::Time::SetTimeScale(-1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(Frame, TheDeviceClockIsInjectedWithAFixedNowAndZone) {
    using namespace std::chrono;
    const sys_seconds noon = sys_days{year{2024} / March / 10} + hours(12);
    harness.DeviceClock().SetUtcNow(noon);
    // Local time is UTC plus the offset: 12:00 becomes 14:00, and converting back subtracts the
    // same two hours.
    harness.DeviceClock().SetUtcOffset(hours(2));
    EXPECT_EQ(engine::SystemClock::UtcNow(), noon);
    EXPECT_EQ(engine::SystemClock::UtcOffset(), hours(2));
    EXPECT_EQ(engine::SystemClock::UtcToLocal(noon), noon + hours(2));
    EXPECT_EQ(engine::SystemClock::LocalToUtc(noon + hours(2)), noon);
    harness.DeviceClock().Advance(minutes(5));
    EXPECT_EQ(engine::SystemClock::UtcNow(), noon + minutes(5));
}

TEST_F(Frame, TheBackendReportsTheScreenSize) {
    EXPECT_EQ(engine::Screen::Width(), 1280);
    harness.Backend().QueueResize(800, 480);
    harness.Step();
    EXPECT_EQ(engine::Screen::Width(), 800);
    EXPECT_EQ(engine::Screen::Height(), 480);
}

// Sets an environment variable, or unsets it for a null value, and puts the former state back at
// the end of the scope. The name is kept as a bare pointer, so it must outlive the object; string
// literals do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string because a later setenv may invalidate the pointer from getenv. An
        // empty optional means the variable was not set, which differs from being set to an empty
        // value.
        if (const char* old = std::getenv(name)) _old = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

// Each step adds a source that outranks the one before: HOME, then XDG_DATA_HOME, then
// KOR5_DATA_DIR, then the setter. KOR5_DATA_DIR is taken as it stands, while the other two get a
// kor5 folder appended. The path is worked out anew on each call, so changes to the environment
// show at once.
TEST_F(Frame, PersistentDataPathFollowsSetterThenEnvironmentThenXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv dir("KOR5_DATA_DIR", nullptr);
    Application::SetPersistentDataPath({});  // the harness's own folder off: the defaults show
    EXPECT_EQ(Application::PersistentDataPath(), "/home/player/.local/share/kor5");
    {
        ScopedEnv data("XDG_DATA_HOME", "/data");
        EXPECT_EQ(Application::PersistentDataPath(), "/data/kor5");
        ScopedEnv own("KOR5_DATA_DIR", "/tmp/kor5-test");
        EXPECT_EQ(Application::PersistentDataPath(), "/tmp/kor5-test");
        Application::SetPersistentDataPath("/explicit");
        EXPECT_EQ(Application::PersistentDataPath(), "/explicit");
    }
    // Leaving the block restores the variables but not the explicit path, which has to be cleared
    // by hand before the HOME default shows again.
    Application::SetPersistentDataPath({});
    EXPECT_EQ(Application::PersistentDataPath(), "/home/player/.local/share/kor5");
}

TEST(HarnessIsolation, ASecondHarnessStartsFromDefaults) {
    {
        engine::testing::Harness first;
        engine::Time::SetTimeScale(0.25f);
        engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
        Application::SetDevelopmentBuild(true);
        Application::Quit();
        engine::SceneManager::Register("Leftover", [](engine::Scene) {});
        GameObject::Create("leftover");
        first.Step(3);
        // Posted after the last step, so it is still waiting when the first harness goes. The step
        // at the end of the test would run it if it had survived.
        engine::MainThreadQueue::Post([] { FAIL() << "a posted action leaked into the next test"; });
    }
    engine::testing::Harness second;
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    EXPECT_EQ(engine::Screen::SleepTimeoutSeconds(), static_cast<int>(engine::SleepTimeout::SystemSetting));
    EXPECT_FALSE(Application::IsDevelopmentBuild());
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_FALSE(engine::SceneManager::IsRegistered("Leftover"));
    EXPECT_EQ(GameObject::Find("leftover"), nullptr);
    EXPECT_EQ(engine::SceneManager::SceneCount(), 0);
    second.Step();
}

TEST(HarnessIsolation, EachHarnessGivesTheGameAnEmptyDataFolderOfItsOwnAndRemovesIt) {
    std::filesystem::path firstFolder;
    {
        engine::testing::Harness first;
        firstFolder = Application::PersistentDataPath();
        EXPECT_FALSE(std::filesystem::exists(firstFolder)) << "made only by what saves into it";
        ASSERT_TRUE(std::filesystem::create_directories(firstFolder / "Storage"));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the harness removes the folder.
        std::ofstream(firstFolder / "Storage/Data1") << "a save";
    }
    EXPECT_FALSE(std::filesystem::exists(firstFolder)) << firstFolder;
    engine::testing::Harness second;
    const std::filesystem::path secondFolder = Application::PersistentDataPath();
    EXPECT_NE(secondFolder, firstFolder);
    EXPECT_FALSE(std::filesystem::exists(secondFolder));
}

}  // namespace
