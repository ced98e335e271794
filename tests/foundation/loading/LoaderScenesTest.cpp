/*
 * Runs the two loader scenes, the splash and the fading loading screen, through whole scene
 * switches on a simulated clock. Each test starts a switch from "First" to "Welcome" with a
 * request that waits for the test's permission to finish, then steps frames and looks at the
 * scenes, the progress bar and the fade. The request having started is the sign that the loader
 * scene's intro is over and the old scene is gone. Objects of the loader scene vanish when the
 * switch ends, so they are read through handles or before that point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/events/PointerInput.h"
#include "engine/ui/Slider.h"
#include "foundation/loading/Loader.h"
#include "foundation/loading/QuenLoader.h"
#include "foundation/loading/SceneRequest.h"
#include "foundation/loading/SplashAnimator.h"
#include "foundation/loading/SplashBrightmoor.h"

namespace kor {
namespace {

using engine::SceneManager;

// Connects the test with a request it no longer owns: the request sets started, the test sets
// finish.
struct RequestScript {
    bool started = false;
    bool finish = false;
};

// Reports half its progress and then waits frame by frame until the script lets it finish, which
// gives the tests a stable point in the middle of a switch.
class Request final : public SceneRequest {
public:
    Request(RequestScript& script, std::string loaderScene) : _script(script), _loaderScene(std::move(loaderScene)) {}
    std::string SceneName() const override { return "Welcome"; }
    std::string LoaderSceneName() const override { return _loaderScene; }
    // With the request's progress at 0.5 this weight puts the bar at 0.4 * 0.5 = 0.2, the value
    // the tests expect while the request waits.
    float LoadingWeight() const override { return 0.4f; }
    engine::Routine LoadDuringSceneSwitch() override {
        _script.started = true;
        Progress = 0.5f;
        while (!_script.finish) co_yield engine::NextFrame();
        Progress = 1.0f;
        HasCompleted = true;
    }

private:
    // Held by reference, so the script has to outlive the request.
    RequestScript& _script;
    std::string _loaderScene;
};

class LoaderScenesTest : public ::testing::Test {
protected:
    // The scenes are registered by name before the first load. "First" plays the old scene, whose
    // validity later tells whether the switch has unloaded it.
    LoaderScenesTest() {
        engine::PointerInput::Reset();
        SplashBrightmoor::RegisterScene();
        QuenLoader::RegisterScene();
        SceneManager::Register("First", [](engine::Scene) { engine::GameObject::Create("first"); });
        SceneManager::Register("Welcome", [](engine::Scene) { engine::GameObject::Create("welcome"); });
        _first = _harness.LoadScene("First", engine::LoadSceneMode::Single);
    }
    ~LoaderScenesTest() override {
        // The loader's state is static and would carry over into the next test. The destructor's
        // body runs before the members are destroyed, so the harness and the script still exist
        // while the loader is reset.
        Loader::ResetForTesting();
        engine::PointerInput::Reset();
    }

    // Starts a switch behind the given loader scene and runs frames until its component exists.
    template <class T>
    T& StartSwitch(const std::string& loaderScene) {
        Loader::LoadScene(std::make_unique<Request>(_script, loaderScene));
        T* loader = nullptr;
        // The loader scene is not there when LoadScene returns, so frames are run, ten at most,
        // until a search finds its component.
        _harness.StepUntil([&] { return (loader = engine::Object::FindObjectOfType<T>()) != nullptr; }, 10);
        EXPECT_NE(loader, nullptr);
        return *loader;
    }

    static engine::CanvasGroup& GroupOf(const Loader& loader) {
        return *loader.GetComponentInParent<engine::CanvasGroup>();
    }
    // The slider is not below the loader's own object, so the search starts one level up, at its
    // parent.
    static engine::Slider& BarOf(const Loader& loader) {
        return *loader.GetGameObject().Parent()->GetComponentInChildren<engine::Slider>();
    }

    engine::testing::Harness _harness;
    engine::Scene _first;
    RequestScript _script;
};

TEST_F(LoaderScenesTest, TheSplashHoldsTheSwitchUntilItsAnimationHasPlayed) {
    SplashBrightmoor& splash = StartSwitch<SplashBrightmoor>("SplashBrightmoor");
    const SplashAnimator& animator = *splash.GetComponent<SplashAnimator>();
    // 2.5 s in steps of 0.1 s stay short of the 3 s animation, so the old scene must still be
    // loaded and the request not yet started.
    _harness.RunFor(2.5, 0.1f);
    EXPECT_TRUE(_first.IsValid());
    EXPECT_FALSE(_script.started);
    EXPECT_FALSE(splash.IsLoaded());
    EXPECT_LT(animator.Time(), SplashAnimator::DefaultLength);

    // Twenty frames of 0.1 s add up to 2 s, more than the half second or so the animation still
    // needs.
    ASSERT_TRUE(_harness.StepUntil([&] { return _script.started; }, 20, 0.1f));
    EXPECT_TRUE(animator.IsFinished());
    EXPECT_TRUE(splash.IsLoaded());
    EXPECT_FALSE(_first.IsValid());
}

TEST_F(LoaderScenesTest, TheSkipControlEndsTheSplashAtOnce) {
    SplashBrightmoor& splash = StartSwitch<SplashBrightmoor>("SplashBrightmoor");
    _harness.Step(2);
    // The skip control sits 84 px from the right edge and 52 px above the bottom of the 1280 x 720 screen.
    const engine::Vector2 skip{1280 - 84, 52};
    engine::PointerInput::ReportMouseMove(skip);
    engine::PointerInput::ReportMouseButton(0, true, skip);
    // A frame runs between press and release, so that the two arrive in different frames.
    _harness.Step();
    engine::PointerInput::ReportMouseButton(0, false, skip);
    ASSERT_TRUE(_harness.StepUntil([&] { return _script.started; }, 10));
    EXPECT_TRUE(splash.IsLoaded());
    const SplashAnimator& animator = *splash.GetComponent<SplashAnimator>();
    EXPECT_TRUE(animator.IsFinished());
    // Elapsed time is counted from a clock reading of 1000 s.
    EXPECT_LT(_harness.Clock().Seconds() - 1000.0, 1.0);  // long before the animation's 3 s
}

TEST_F(LoaderScenesTest, CancelledConsentQuitsWhileTheSplashIsShown) {
    SplashBrightmoor& splash = StartSwitch<SplashBrightmoor>("SplashBrightmoor");
    _harness.Step(3);
    splash.ConsentRequestCallback("cancelled");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_FALSE(splash.IsLoaded());
    // More frames show that the switch stays held after the quit request: the splash never reports
    // itself loaded, so the old scene remains.
    _harness.Step(3);
    EXPECT_TRUE(_first.IsValid());
    EXPECT_FALSE(_script.started);
}

TEST_F(LoaderScenesTest, AnyOtherConsentAnswerLetsTheSwitchGoOn) {
    SplashBrightmoor& splash = StartSwitch<SplashBrightmoor>("SplashBrightmoor");
    // The callback alone has to release the switch here: the test neither skips the animation nor
    // touches the pointer.
    splash.ConsentRequestCallback("accepted");
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    ASSERT_TRUE(_harness.StepUntil([&] { return _script.started; }, 10));
    EXPECT_FALSE(_first.IsValid());
}

TEST_F(LoaderScenesTest, TheSplashShowsProgressOnItsSliderAndFadesOutLinearly) {
    SplashBrightmoor& splash = StartSwitch<SplashBrightmoor>("SplashBrightmoor");
    engine::Slider& bar = BarOf(splash);
    engine::CanvasGroup& group = GroupOf(splash);
    EXPECT_EQ(bar.NormalizedValue(), 0.0f);
    // Ends the intro early, so that the test gets to the request within a few frames.
    splash.SkipAnimation();
    ASSERT_TRUE(_harness.StepUntil([&] { return _script.started; }, 10));
    // One more frame passes before the bar is compared with the request's progress, 0.5 * 0.4 =
    // 0.2.
    _harness.Step();
    EXPECT_FLOAT_EQ(bar.NormalizedValue(), 0.2f);

    _script.finish = true;
    // The loader scene goes with the frame the switch ends in: its bar is read while it stands.
    const engine::Handle<engine::Slider> barHandle(bar);
    float lastBarValue = -1.0f;
    std::vector<float> alphas;
    ASSERT_TRUE(_harness.StepUntil(
        [&] {
            if (barHandle) lastBarValue = barHandle->NormalizedValue();
            // Has to come before the fade is read: the group is a plain reference into the loader
            // scene, which is gone once the switch has ended.
            if (!Loader::IsLoading()) return true;
            // Frames before the fade have an alpha of 1 and are left out, so the list holds the
            // fade's steps alone.
            if (group.Alpha() < 1.0f) alphas.push_back(group.Alpha());
            return false;
        },
        50, 0.1f));
    EXPECT_EQ(lastBarValue, 1.0f);
    // 0.1 s frames over the 0.7 s fade: 1 - t / 0.7 for t = 0.1 .. 0.7.
    ASSERT_EQ(alphas.size(), 7u);
    // The first step gives 1 - 0.1 / 0.7, about 0.857, and the seventh gives 0; the maximum
    // absorbs rounding that would fall just below zero.
    for (std::size_t i = 0; i < alphas.size(); ++i)
        EXPECT_NEAR(alphas[i], std::max(0.0f, 1.0f - 0.1f * static_cast<float>(i + 1) / 0.7f), 1e-4) << i;
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Welcome");
    _harness.Step(2);
    EXPECT_FALSE(SceneManager::GetSceneByName("SplashBrightmoor").IsValid());
}

TEST(QuenLoaderCurve, EasesInAndOutAndHoldsItsEnds) {
    // Pairs of input and expected output. They agree with 3t² - 2t³: for 0.25 that is 0.1875 -
    // 0.03125 = 0.15625. Inputs outside 0 to 1 are held at the nearer end.
    const float cases[][2] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f},
                              {0.75f, 0.84375f}, {1.0f, 1.0f}, {1.5f, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(QuenLoader::EaseInOut(c[0]), c[1]) << c[0];
}

TEST_F(LoaderScenesTest, TheLoadingSceneFadesInAlongItsCurveShowsTheBarAndFadesOut) {
    QuenLoader& loader = StartSwitch<QuenLoader>("Loading");
    engine::CanvasGroup& group = GroupOf(loader);
    engine::Slider& bar = BarOf(loader);

    std::vector<float> fadeIn;
    ASSERT_TRUE(_harness.StepUntil(
        [&] {
            // Recorded before the start is checked, so that the frame in which the request starts,
            // with the fade complete, is in the list too.
            fadeIn.push_back(group.Alpha());
            return _script.started;
        },
        20, 0.1f));
    // The intro began in the frame the loader started (t = 0.1) and went on in 0.1 s frames.
    const std::vector<float> curve{QuenLoader::EaseInOut(0.2f), QuenLoader::EaseInOut(0.4f),
                                   QuenLoader::EaseInOut(0.6f), QuenLoader::EaseInOut(0.8f), 1.0f};
    // Drops the fully transparent frames before the intro and repeated values, so that the
    // comparison does not depend on how many frames pass around the fade.
    std::vector<float> rising;
    for (float alpha : fadeIn)
        if (alpha > 0.0f && (rising.empty() || alpha != rising.back())) rising.push_back(alpha);
    ASSERT_EQ(rising.size(), curve.size());
    for (std::size_t i = 0; i < curve.size(); ++i) EXPECT_NEAR(rising[i], curve[i], 1e-4) << i;

    _harness.Step();
    EXPECT_FLOAT_EQ(bar.Value(), 0.2f);
    _script.finish = true;
    // The loader scene goes with the frame the switch ends in: its bar and fade are read while they
    // stand.
    const engine::Handle<engine::Slider> barHandle(bar);
    // The group needs a handle as well, because it is read here before the end of the switch is
    // checked.
    const engine::Handle<engine::CanvasGroup> groupHandle(group);
    // Starts outside the bar's range, so that a bar that was never read cannot pass for a valid
    // result.
    float lastBarValue = -1.0f;
    float lastAlpha = -1.0f;
    ASSERT_TRUE(_harness.StepUntil(
        [&] {
            if (barHandle) lastBarValue = barHandle->Value();
            if (groupHandle) lastAlpha = groupHandle->Alpha();
            return !Loader::IsLoading();
        },
        50, 0.1f));
    EXPECT_FLOAT_EQ(lastAlpha, 0.0f);
    EXPECT_EQ(lastBarValue, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Welcome");
}

}  // namespace
}  // namespace kor
