/*
 * Checks the loader that switches scenes behind a loading scene: the intro, the unloading of the
 * old scenes, the request's own work and the load of the target, in that order. A script shared by
 * the request and the loading scene's component lets a test hold or release single steps and
 * collects the progress values with their frames. Tests start a switch, step the harness until a
 * condition holds, and compare the collected values with the expected path of the bar. The
 * loader's state is static, so one switch runs at a time and the fixture resets it after each
 * test. The last test adds the component that queues a request while a switch is running.
 */
#include "foundation/loading/Loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "foundation/loading/SceneLoader.h"
#include "foundation/loading/SceneRequest.h"

namespace kor {
namespace {

using engine::LogType;
using engine::SceneManager;

// What the test lets the switch do, shared by the request and the loader scene's component.
struct Script {
    // While true, the intro does not end, so the steps after it cannot begin.
    bool holdIntro = false;
    bool requestCompletesAtOnce = false;
    bool finishRequest = false;
    bool requestStarted = false;
    // Grows together with progressFrames: the same index in both lists belongs to one call.
    std::vector<float> progress;
    std::vector<std::int64_t> progressFrames;  // the frame of each progress value
    std::int64_t requestFrame = 0;             // the frame the request's routine started in
    engine::ManualClock* clock = nullptr;      // moved by the request's first step by requestCost
    double requestCost = 0.0;
};

// Either completes in its first step or waits at half progress until the script releases it, and
// notes when it started.
class TestRequest final : public SceneRequest {
public:
    TestRequest(Script& script, std::string sceneName = "Target") : _script(script), _sceneName(std::move(sceneName)) {}
    std::string SceneName() const override { return _sceneName; }
    std::string LoaderSceneName() const override { return "TestLoading"; }
    float LoadingWeight() const override { return 0.4f; }
    engine::Routine LoadDuringSceneSwitch() override {
        _script.requestStarted = true;
        _script.requestFrame = engine::Time::FrameCount();
        // Moves the manual clock inside the step, so that the step seems to take requestCost
        // seconds without any real waiting. Without a clock the step costs nothing.
        if (_script.clock != nullptr) _script.clock->Advance(_script.requestCost);
        // When skipped, the routine runs to its end without yielding, so a progress of 0.5 is
        // never set.
        if (!_script.requestCompletesAtOnce) {
            Progress = 0.5f;
            while (!_script.finishRequest) co_yield engine::NextFrame();
        }
        Progress = 1.0f;
        HasCompleted = true;
    }

private:
    Script& _script;
    std::string _sceneName;
};

// The loading scene's component: it draws nothing and writes down each value it is given, repeats
// included, with the current frame.
class RecordingLoader final : public Loader {
public:
    explicit RecordingLoader(Script& script) : _script(script) {}

protected:
    void SetProgress(float normalisedProgress) override {
        _script.progress.push_back(normalisedProgress);
        _script.progressFrames.push_back(engine::Time::FrameCount());
    }
    // With holdIntro false the loop is never entered and the intro ends in its first step.
    engine::Routine DoIntroAnimation() override {
        while (_script.holdIntro) co_yield engine::NextFrame();
    }

private:
    Script& _script;
};

// Counts the starts reported by the hook, so that a test can tell a waiting request from a
// forwarded one.
class CountingSceneLoader final : public SceneLoader {
public:
    int startedLoading = 0;

protected:
    void OnStartLoading() override { ++startedLoading; }
};

class LoaderTest : public ::testing::Test {
protected:
    LoaderTest() {
        SceneManager::Register("Old", [](engine::Scene) { engine::GameObject::Create("old object"); });
        SceneManager::Register("Other", [](engine::Scene) {});
        SceneManager::Register("Target", [](engine::Scene) { engine::GameObject::Create("target object"); });
        SceneManager::Register("TestLoading", [this](engine::Scene) {
            // The component refers to the fixture's script, so flags set by a test reach the
            // intro, and the recorded values come back the same way.
            engine::GameObject::Create("loader").AddComponent<RecordingLoader>(_script);
        });
    }
    // The request and the component refer to the script; the reset runs while the members still
    // exist.
    ~LoaderTest() override { Loader::ResetForTesting(); }

    // Gives up after 200 frames and returns false, so a switch that hangs fails the test instead
    // of blocking it.
    bool SwitchEnds() {
        return _harness.StepUntil([] { return !Loader::IsLoading(); }, 200);
    }

    // Consecutive repeats removed: the values the bar went through.
    std::vector<float> BarValues() const {
        std::vector<float> values;
        // Only neighbours are compared: 0, 0, 0.2, 0.2 becomes 0, 0.2, while a bar that fell back
        // to an earlier value would still show it.
        for (float value : _script.progress)
            if (values.empty() || values.back() != value) values.push_back(value);
        return values;
    }

    engine::testing::Harness _harness;
    Script _script;
};

// A weight and a progress, with the bar value each of the two phases should show for them.
struct BarCase {
    float weight;
    float progress;
    float request;
    float sceneLoad;
};

TEST(LoaderProgress, TheRequestFillsUpToItsWeightAndTheSceneLoadTheRest) {
    // The request covers weight * progress and the scene load weight + (1 - weight) * progress.
    // For a weight of 0.4 and a progress of 0.5 that is 0.2 and 0.4 + 0.6 * 0.5 = 0.7. A weight of
    // 0 leaves the whole bar to the scene load, a weight of 1 leaves it nothing.
    const BarCase cases[] = {
        {0.4f, 0.5f, 0.2f, 0.7f}, {0.4f, 0.0f, 0.0f, 0.4f}, {0.4f, 0.9f, 0.36f, 0.94f},
        {0.4f, 1.0f, 0.4f, 1.0f}, {0.0f, 0.5f, 0.0f, 0.5f},  {1.0f, 0.5f, 0.5f, 1.0f},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weight " << c.weight << ", progress " << c.progress);
        EXPECT_FLOAT_EQ(Loader::RequestBarProgress(c.weight, c.progress), c.request);
        EXPECT_FLOAT_EQ(Loader::SceneLoadBarProgress(c.weight, c.progress), c.sceneLoad);
    }
}

TEST_F(LoaderTest, ASwitchShowsTheRequestScaledIntoItsWeightThenTheSceneLoad) {
    const engine::Scene old = _harness.LoadScene("Old", engine::LoadSceneMode::Single);
    Loader::LoadScene(std::make_unique<TestRequest>(_script));
    EXPECT_TRUE(Loader::IsLoading());
    ASSERT_TRUE(_harness.StepUntil([&] { return _script.requestStarted; }, 50));
    // The old scene must be gone before the request's routine runs.
    EXPECT_FALSE(old.IsValid());
    // While the request waits, further frames must not move the bar.
    _harness.Step(3);
    EXPECT_EQ(BarValues(), (std::vector<float>{0.0f, 0.2f}));  // request progress 0.5 with weight 0.4

    _script.finishRequest = true;
    ASSERT_TRUE(SwitchEnds());
    // The target's load stands at 0.9 until activation is allowed.
    const std::vector<float> values = BarValues();
    // 0.94 is the scene load's share at 0.9: 0.4 + 0.6 * 0.9. The last step to 1 follows once the
    // target may activate.
    const std::vector<float> expected{0.0f, 0.2f, 0.94f, 1.0f};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-6) << i;

    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Target");
    // The loading scene is still to be unloaded when the switch reports its end; after these
    // frames the target is the only scene left.
    _harness.Step(2);
    EXPECT_FALSE(SceneManager::GetSceneByName("TestLoading").IsValid());
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(Loader::LastSceneRequest()->SceneName(), "Target");
    EXPECT_EQ(_harness.Log().Count(LogType::Error), 0u);
}

TEST_F(LoaderTest, ARequestThatCompletesAtOnceShowsNoIntermediateRequestProgress) {
    _harness.LoadScene("Old", engine::LoadSceneMode::Single);
    _script.requestCompletesAtOnce = true;
    Loader::LoadScene(std::make_unique<TestRequest>(_script));
    ASSERT_TRUE(SwitchEnds());
    const std::vector<float> values = BarValues();
    // Guards the two element reads below.
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values[0], 0.0f);
    // Straight to the scene load's part of the bar, where the load already stands at 0.9.
    EXPECT_FLOAT_EQ(values[1], Loader::SceneLoadBarProgress(0.4f, 0.9f));
}

TEST_F(LoaderTest, StepsThatEndWithinTheFrameBudgetShareAFrameAndOneThatOverrunsPushesTheNextOn) {
    struct Case {
        const char* name;
        double requestCost;  // seconds the request's first step takes
        std::int64_t framesFromRequestToSceneLoad;
    };
    // The costs are fractions of the loader's own budget, so the cases keep their meaning if the
    // budget changes. At 0.9 of it the next step still fits into the frame, at 1.5 it has to wait
    // for the following one.
    const Case cases[] = {
        {"cheap request", 0.0, 0},
        {"just within the budget", Loader::FrameBudgetSeconds * 0.9, 0},
        {"overrunning request", Loader::FrameBudgetSeconds * 1.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case recorded; the first recorded frame and the search for 0.94
        // below would otherwise find old entries. It also clears the clock pointer, so the clock
        // is set afterwards.
        _script = Script{};
        _script.requestCompletesAtOnce = true;
        _script.clock = &_harness.Clock();
        _script.requestCost = c.requestCost;
        _harness.LoadScene("Old", engine::LoadSceneMode::Single);
        Loader::LoadScene(std::make_unique<TestRequest>(_script));
        ASSERT_TRUE(SwitchEnds());

        // Same steps, same order, same bar values as a switch that takes a frame per step.
        const std::vector<float> values = BarValues();
        // The end of the request's share, 0.4, does not appear: the bar goes from 0 straight to
        // the scene load's value.
        const std::vector<float> expected{0.0f, 0.94f, 1.0f};
        ASSERT_EQ(values.size(), expected.size());
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-6) << i;

        // The old scene's unload completes with the operations of the intro's frame, the asset
        // release at once, and the request starts in that frame: no frame spent waiting on a step
        // that is over already.
        const std::int64_t introFrame = _script.progressFrames.front();
        EXPECT_EQ(_script.requestFrame - introFrame, 0);
        // The scene load starts (bar at its activation point) in the request's frame, or in the
        // next one when the request's step used up the frame's budget.
        std::int64_t sceneLoadFrame = -1;
        for (std::size_t i = 0; i < _script.progress.size(); ++i) {
            // The bar can be given the same value in several frames; the search stops at the
            // first, which is when the load began. The tolerance allows for float rounding.
            if (std::fabs(_script.progress[i] - 0.94f) < 1e-6f) {
                sceneLoadFrame = _script.progressFrames[i];
                break;
            }
        }
        EXPECT_EQ(sceneLoadFrame - _script.requestFrame, c.framesFromRequestToSceneLoad);
        EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Target");
        EXPECT_EQ(_harness.Log().Count(LogType::Error), 0u);
        // Has to finish before the next case loads "Old" again and counts its frames.
        _harness.Step(2);  // the loader scene's unload
    }
}

TEST_F(LoaderTest, ASecondRequestIsRefusedWhileASwitchRuns) {
    _harness.LoadScene("Old", engine::LoadSceneMode::Single);
    Loader::LoadScene(std::make_unique<TestRequest>(_script));
    // Kept to show by identity that a refused request does not replace the running one.
    SceneRequest* first = Loader::LastSceneRequest();
    Loader::LoadScene(std::make_unique<TestRequest>(_script, "Other"));
    EXPECT_TRUE(_harness.Log().Contains(LogType::Error, "Requested scene 'Other' while 'Target' is being loaded."));
    // A null request is refused in the same way, with a fixed text in place of the scene name, and
    // leaves the running switch alone.
    Loader::LoadScene(nullptr);
    EXPECT_TRUE(_harness.Log().Contains(LogType::Error,
                                        "Requested scene '(data.SceneName is null)' while 'Target' is being loaded."));
    EXPECT_EQ(Loader::LastSceneRequest(), first);

    // The refusals must not disturb the first switch: it still ends in its own target, and "Other"
    // is never loaded.
    _script.finishRequest = true;
    ASSERT_TRUE(SwitchEnds());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Target");
    EXPECT_FALSE(SceneManager::GetSceneByName("Other").IsValid());
}

TEST_F(LoaderTest, AnOldSceneUnloadedByOtherMeansIsSkippedWithItsError) {
    _harness.LoadScene("Old", engine::LoadSceneMode::Single);
    // Loaded next to "Old", so the switch has two old scenes to unload.
    const engine::Scene other = _harness.LoadScene("Other", engine::LoadSceneMode::Additive);
    // Holding the intro leaves a gap between the start of the switch and its unloading, in which
    // the test can remove "Other" itself. The request is released in advance, so only the intro
    // holds the switch back.
    _script.holdIntro = true;
    _script.finishRequest = true;
    Loader::LoadScene(std::make_unique<TestRequest>(_script));
    _harness.Step(5);
    auto unload = SceneManager::UnloadSceneAsync(other);
    // The unload has to be complete before the intro is released, so that the switch meets an
    // invalid scene and not one that is still going.
    ASSERT_TRUE(_harness.StepUntil([&] { return unload->IsDone(); }, 10));

    _script.holdIntro = false;
    ASSERT_TRUE(SwitchEnds());
    EXPECT_TRUE(_harness.Log().Contains(LogType::Error, "Tried to unload scene 'Other', but it is invalid!"));
    // Exactly one error: the lost scene is reported, the unloading goes on with "Old", and the
    // switch ends normally.
    EXPECT_EQ(_harness.Log().Count(LogType::Error), 1u);
    EXPECT_FALSE(SceneManager::GetSceneByName("Old").IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Target");
}

TEST_F(LoaderTest, ASceneLoaderWaitsForTheRunningSwitchAndForwardsOnlyOneRequest) {
    _harness.LoadScene("Old", engine::LoadSceneMode::Single);
    engine::GameObject& holder = engine::GameObject::Create("scene loader");
    engine::Object::DontDestroyOnLoad(holder);  // outlives the first switch, which unloads "Old"
    auto& sceneLoader = holder.AddComponent<CountingSceneLoader>();
    Loader::LoadScene(std::make_unique<TestRequest>(_script, "Other"));

    // A script of its own for the second request, so that releasing the first does not release
    // both.
    Script second;
    // Handed over while the loader is busy. A direct call to the loader would be refused with an
    // error; this component keeps the request and passes it on later.
    sceneLoader.LoadScene(std::make_unique<TestRequest>(second));
    _harness.Step(3);
    EXPECT_EQ(sceneLoader.startedLoading, 0);  // held while the first switch runs

    _script.finishRequest = true;
    // The hook fires only after the first switch is over, and by then the loader's last request is
    // the forwarded one.
    ASSERT_TRUE(_harness.StepUntil([&] { return sceneLoader.startedLoading == 1; }, 200));
    EXPECT_EQ(Loader::LastSceneRequest()->SceneName(), "Target");
    // No error was logged, so the request was not offered to the loader while the first switch
    // ran.
    EXPECT_EQ(_harness.Log().Count(LogType::Error), 0u);

    // The component takes no further request after the one it has forwarded: this one is refused
    // with the component's own message, and the hook does not fire again.
    sceneLoader.LoadScene(std::make_unique<TestRequest>(second, "Other"));
    EXPECT_TRUE(_harness.Log().Contains(
        LogType::Error, "Requested scene \"Other\" while already waiting to load \"Target\"."));
    EXPECT_EQ(sceneLoader.startedLoading, 1);
}

}  // namespace
}  // namespace kor
