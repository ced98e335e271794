// The start-up sequence on the harness: first scene, splash, welcome, loading and game scene with the
// real scenes; the play button, the language switch (the game scene reloads on the same model), the
// quit confirmation, the save before the release on quit, and the restart after a long background stay.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "economy/state/GameState.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Text.h"
#include "foundation/startup/GameBootstrapper.h"
#include "foundation/model/GameQuitter.h"
#include "foundation/model/GameSceneRequest.h"
#include "foundation/model/ModelTestSupport.h"
#include "foundation/loading/SplashBrightmoor.h"
#include "foundation/startup/StartupScenes.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageTestSupport.h"
#include "foundation/startup/WelcomeBootstrapper.h"
#include "foundation/model/WelcomeSceneRequest.h"
#include "presentation/popups/GenericPopup.h"
#include "publisher/WelcomeView.h"

namespace kor {
namespace {

using engine::SceneManager;

class StartupFlowTest : public testing::ModelTest {
protected:
    void SetUp() override {
        testing::ModelTest::SetUp();
        WebService().Answer(200, "");
        engine::PointerInput::Reset();
        StartupScenes::Register(Http());
        _loadedId = SceneManager::AddSceneLoaded(
            [this](engine::Scene scene, engine::LoadSceneMode) { _loaded.push_back(scene.Name()); });
    }
    void TearDown() override {
        SceneManager::RemoveSceneLoaded(_loadedId);
        engine::PointerInput::Reset();
        testing::ModelTest::TearDown();
    }

    // Frames of 50 ms until the condition holds, without moving the clock while the welcome request
    // waits on a real socket (its answer must come before its time limits run out).
    bool RunUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            auto* request = dynamic_cast<WelcomeSceneRequest*>(Loader::LastSceneRequest());
            const bool waitingOnNetwork = request != nullptr && request->CompletedProcesses() >= 1 && !request->HasCompleted;
            Harness().Step(1, waitingOnNetwork ? 0.0f : 0.05f);
            if (waitingOnNetwork) std::this_thread::yield();
        }
        return true;
    }

    template <class T>
    static T* Find() {
        return engine::Object::FindObjectOfType<T>();
    }
    // Clicks the screen point (pixels from the bottom left) with the mouse.
    void Click(engine::Vector2 point) {
        engine::PointerInput::ReportMouseMove(point);
        engine::PointerInput::ReportMouseButton(0, true, point);
        Harness().Step(1, 0.0f);
        engine::PointerInput::ReportMouseButton(0, false, point);
        Harness().Step(1, 0.0f);
    }
    static std::string Label(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object != nullptr && object->GetComponent<engine::Text>() ? object->GetComponent<engine::Text>()->GetText()
                                                                          : std::string("(none)");
    }

    // From the first scene to the game scene, playing the splash out and tapping play.
    GameBootstrapper& StartToGameScene() {
        SceneManager::LoadSceneAsync(StartupScenes::FirstSceneName);
        // Once the splash has gone: while it fades out it covers the screen.
        EXPECT_TRUE(RunUntil([] {
            auto* view = Find<WelcomeView>();
            return view != nullptr && view->IsPlayButtonShown() && Find<SplashBrightmoor>() == nullptr;
        }));
        // The play button sits at the middle of the screen, a fifth of its height above the bottom.
        Click({640, 144});
        EXPECT_TRUE(Find<WelcomeView>()->HasClickedPlay());
        GameBootstrapper* game = nullptr;
        EXPECT_TRUE(RunUntil([&] { return (game = Find<GameBootstrapper>()) != nullptr && game->Model() != nullptr; }));
        EXPECT_TRUE(RunUntil([] { return !Loader::IsLoading() && SceneManager::SceneCount() == 1; }));
        return *game;
    }

    std::vector<std::string> _loaded;
    int _loadedId = 0;
};

TEST_F(StartupFlowTest, GoesFromTheFirstSceneThroughTheWelcomeSceneToTheGameScene) {
    GameBootstrapper& game = StartToGameScene();
    EXPECT_EQ(_loaded, (std::vector<std::string>{"First", "SplashBrightmoor", "Welcome", "Loading", "Game"}));
    EXPECT_EQ(engine::Screen::SleepTimeoutSeconds(), static_cast<int>(engine::SleepTimeout::NeverSleep));
    ASSERT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0).Name(), "Game");

    Model& model = *game.Model();
    ASSERT_NE(model.Game(), nullptr);
    // The welcome view kept the local game: it started on the game root as it was.
    const GameState& state = model.Game()->GameState();
    EXPECT_EQ(Label("Level"), "Level: " + std::to_string(state.Level()));
    EXPECT_EQ(Label("Cash"), "Cash: " + Localization::Integer(state.Balance().GetValue("Cash"))->Translate());
    EXPECT_EQ(StorageController::SerializeEvent().Count(), 1u);
}

TEST_F(StartupFlowTest, ASecondTapOnPlayDoesNothing) {
    SceneManager::LoadSceneAsync(StartupScenes::FirstSceneName);
    ASSERT_TRUE(RunUntil([] {
        auto* view = Find<WelcomeView>();
        return view != nullptr && view->IsPlayButtonShown() && Find<SplashBrightmoor>() == nullptr;
    }));
    testing::LogRecorder log;
    WelcomeView& view = *Find<WelcomeView>();
    view.OnPlayClick();
    view.OnPlayClick();
    EXPECT_TRUE(view.HasClickedPlay());
    // The scene loader refuses (with an error) a second request; none was made.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    ASSERT_TRUE(RunUntil([] { return Find<GameBootstrapper>() != nullptr && !Loader::IsLoading(); }));
    EXPECT_EQ(_loaded.back(), "Game");
}

TEST_F(StartupFlowTest, QuittingTheWelcomeSceneSavesBeforeTheModelIsReleased) {
    SceneManager::LoadSceneAsync(StartupScenes::FirstSceneName);
    ASSERT_TRUE(RunUntil([] {
        auto* view = Find<WelcomeView>();
        return view != nullptr && view->IsPlayButtonShown();
    }));
    Find<WelcomeBootstrapper>()->Model()->Device().Settings().ToggleMusic(false);
    engine::Engine::Shutdown();
    // Written through the model's storage handler, which the release then removed.
    EXPECT_FALSE(StorageController::DeviceRoot().GetStorageDict("Settings").Get<bool>("MusicEnabled", true));
    EXPECT_EQ(StorageController::SerializeEvent().Count(), 0u);
}

TEST_F(StartupFlowTest, TheLabelsFollowTheGameState) {
    GameBootstrapper& game = StartToGameScene();
    GameState& state = game.Model()->Game()->GameState();
    state.EarnCurrencies(Currencies::Parse("Cash,1234567"), CurrenciesEarnedReason::CheatMenu, FlyingCurrenciesData(nullptr, 1));
    EXPECT_EQ(Label("Cash"), "Cash: " + Localization::Integer(state.Balance().GetValue("Cash"))->Translate());
    EXPECT_NE(Label("Cash").find(","), std::string::npos);
}

TEST_F(StartupFlowTest, TheStatusLabelsShowANewLanguageAtOnce) {
    GameBootstrapper& game = StartToGameScene();
    const GameState& state = game.Model()->Game()->GameState();
    game.Model()->Device().Settings().SwitchLanguage("Chinese_Simplified", true);
    EXPECT_EQ(Label("Cash"), "\u73B0\u91D1: " + Localization::Integer(state.Balance().GetValue("Cash"))->Translate());
    game.Model()->Device().Settings().SwitchLanguage("Farsi", true);
    EXPECT_EQ(Label("Level"), "\u0633\u0637\u062D: " + std::to_string(state.Level()));
    // Right to left: the left-aligned labels are mirrored to the right.
    EXPECT_EQ(engine::GameObject::Find("Level")->GetComponent<engine::Text>()->Alignment(),
              engine::TextAnchor::MiddleRight);
}

TEST_F(StartupFlowTest, SwitchingTheLanguageReloadsTheGameSceneOnTheSameModel) {
    Model* model = StartToGameScene().Model();
    Game* game = model->Game();
    _loaded.clear();

    // What the settings popup does.
    model->Device().Settings().SwitchLanguage("Chinese_Simplified", true);
    Find<SceneLoader>()->LoadScene(std::make_unique<GameSceneRequest>(*model));
    GameBootstrapper* reloaded = nullptr;
    // (The new bootstrapper may well take the old one's memory, so the scene loads are what tells them apart.)
    ASSERT_TRUE(RunUntil([&] {
        reloaded = Find<GameBootstrapper>();
        return _loaded.size() == 2 && reloaded != nullptr && reloaded->Model() != nullptr && !Loader::IsLoading() &&
               SceneManager::SceneCount() == 1;
    }));
    EXPECT_EQ(_loaded, (std::vector<std::string>{"Loading", "Game"}));
    EXPECT_EQ(reloaded->Model(), model);
    EXPECT_EQ(model->Game(), game);
    EXPECT_FALSE(model->IsReleased());
    EXPECT_EQ(Label("Level"), "\u7B49\u7EA7: " + std::to_string(game->GameState().Level()));
    EXPECT_EQ(StorageController::SerializeEvent().Count(), 1u);
}

TEST_F(StartupFlowTest, TheBackKeyOpensTheQuitConfirmationAndClosesIt) {
    StartToGameScene();
    GameQuitter& quitter = *Find<GameQuitter>();
    Harness().TapKey(engine::KeyCode::Escape);
    Harness().Step(1, 0.0f);
    ASSERT_NE(quitter.QuitPopup(), nullptr);
    EXPECT_EQ(Label("Title"), "Quit game");
    EXPECT_EQ(Label("Body"), "Do you really want to quit the game?");
    Harness().Step(2, 0.0f);
    Harness().TapKey(engine::KeyCode::Escape);
    Harness().Step(2, 0.0f);
    EXPECT_EQ(quitter.QuitPopup(), nullptr);
    EXPECT_FALSE(engine::Application::IsQuitRequested());

    // Over another popup the quit popup opens at once: its request does not wait in the queue.
    GameBootstrapper& bootstrapper = *Find<GameBootstrapper>();
    auto other = std::make_shared<GenericPopupRequest>("other", true);
    other->SetTexts(Localization::Literal("Other"), nullptr, nullptr);
    bootstrapper.Model()->Game()->PopupManager().RequestPopup(other);
    Harness().Step(1, 0.0f);
    EXPECT_EQ(Label("Title"), "Other");
    Harness().TapKey(engine::KeyCode::Escape);
    Harness().Step(2, 0.0f);
    ASSERT_NE(quitter.QuitPopup(), nullptr);
    EXPECT_EQ(Label("Title"), "Quit game");
    EXPECT_TRUE(bootstrapper.Model()->Game()->PopupManager().IsPopupRequested(other));
    Harness().TapKey(engine::KeyCode::Escape);
    Harness().Step(2, 0.0f);
    EXPECT_EQ(quitter.QuitPopup(), nullptr);

    // Once more, and OK quits.
    Harness().TapKey(engine::KeyCode::Escape);
    Harness().Step(2, 0.0f);
    ASSERT_NE(quitter.QuitPopup(), nullptr);
    auto* popup = dynamic_cast<GenericPopup*>(quitter.QuitPopup());
    ASSERT_NE(popup, nullptr);
    popup->OnGreenButtonClicked();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(StartupFlowTest, QuittingSavesTheRunningGameBeforeTheModelIsReleased) {
    GameBootstrapper& game = StartToGameScene();
    Model* model = game.Model();
    GameState& state = model->Game()->GameState();
    state.EarnCurrencies(Currencies::Parse("Gold,77"), CurrenciesEarnedReason::CheatMenu, FlyingCurrenciesData(nullptr, 1));
    const Currencies earned = state.EarnedBalance();

    engine::Engine::Shutdown();
    EXPECT_EQ(Currencies(StorageController::GameRoot().GetStorageDict("GameState").GetStorageDict("EarnedBalance")),
              earned);
    EXPECT_EQ(StorageController::SerializeEvent().Count(), 0u);
}

TEST_F(StartupFlowTest, ALongStayInTheBackgroundRestartsAtTheWelcomeSceneWithANewModel) {
    GameBootstrapper& game = StartToGameScene();
    _loaded.clear();
    engine::Application::NotifyPause(true);
    Harness().Step(1, 14401.0f);
    engine::Application::NotifyPause(false);
    WelcomeBootstrapper* welcome = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (welcome = Find<WelcomeBootstrapper>()) != nullptr && welcome->Model() != nullptr; }));
    EXPECT_EQ(_loaded, (std::vector<std::string>{"SplashBrightmoor", "Welcome"}));
    EXPECT_NE(welcome->Model(), nullptr);
    EXPECT_NE(welcome->Model()->Game(), nullptr);
    EXPECT_FALSE(welcome->Model()->IsReleased());
    (void)game;
    EXPECT_EQ(StorageController::SerializeEvent().Count(), 1u);
}

TEST_F(StartupFlowTest, ASceneLoadedWithoutItsRequestStaysUninitialised) {
    testing::LogRecorder log;
    Harness().LoadScene("Game");
    Harness().Step(2, 0.0f);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Scene was not loaded using Scene Loader!"), 1);
    EXPECT_EQ(Find<GameBootstrapper>()->Model(), nullptr);
}

}  // namespace
}  // namespace kor
