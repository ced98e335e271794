// The start-up sequence on the harness: first scene, splash, welcome, loading and game scene with the
// real scenes; the play button, the language switch (the game scene reloads on the same model), the
// quit confirmation, the save before the release on quit, and the restart after a long background stay.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "economy/state/GameState.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/events/EventSystem.h"
#include "engine/events/PointerInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"
#include "localization/SystemLocale.h"
#include "engine/core/Time.h"
#include "foundation/loading/SplashBrightmoor.h"
#include "model/GameQuitter.h"
#include "model/GameSceneRequest.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "model/ModelTestSupport.h"
#include "foundation/loading/SplashBrightmoor.h"
#include "model/WelcomeSceneRequest.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/BuildingsManager.h"
#include "startup/BuildModeServices.h"
#include "startup/GameBootstrapper.h"
#include "startup/StartupFlowSupport.h"
#include "foundation/utilities/KorGameConstants.h"
#include "startup/StartupScenes.h"
#include "startup/WelcomeBootstrapper.h"
#include "foundation/storage/NativeGameVersion.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageTestSupport.h"
#include "foundation/utilities/FPSLimiter.h"
#include "presentation/audio/EconomySounds.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/SettingsPopup.h"
#include "online/BWPMenuPopupRequest.h"
#include "online/social/BWPMenuContentView.h"
#include "online/social/BWPMenuPopup.h"
#include "online/auth/SocialLoginButton.h"
#include "online/auth/TestAuthentications.h"
#include "presentation/popups/SettingsPopupRequest.h"
#include "presentation/screens/ScreenView.h"
#include "store/MoreCashGoldPopup.h"
#include "publisher/WelcomeView.h"
#include "publisher/MyGameSever.h"
#include "foundation/LoopbackServer.h"
#include "engine/net/HttpClient.h"
#include "foundation/storage/StorageController.h"
#include "engine/testing/HangLimit.h"
#include "presentation/widgets/kit/Mirror.h"

namespace kor {
namespace {

using engine::SceneManager;

class StartupFlowTest : public testing::StartupFlowFixture {};

TEST_F(StartupFlowTest, GoesFromTheFirstSceneThroughTheWelcomeSceneToTheGameScene) {
    GameBootstrapper& game = StartToGameScene(/*untilDisplayShows=*/false);
    EXPECT_EQ(_loaded, (std::vector<std::string>{"First", "SplashBrightmoor", "Welcome", "Loading", "Game"}));
    EXPECT_EQ(engine::Screen::SleepTimeoutSeconds(), static_cast<int>(engine::SleepTimeout::NeverSleep));
    ASSERT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0).Name(), "Game");

    Model& model = *game.Model();
    ASSERT_NE(model.Game(), nullptr);
    // The welcome view kept the local game: it started on the game root as it was.
    const GameState& state = model.Game()->GameState();
    EXPECT_EQ(StorageController::SerializeEvent().Count(), 1u);
    // The frame-rate limiter came with the first scene and outlived the switches: 30 frames a second
    // while nothing asks for more (the island's camera asks for 60 while it glides in at the start).
    EXPECT_TRUE(FPSLimiter::IsAvailable());
    EXPECT_EQ(engine::Time::TargetFrameRate(), FPSLimiter::UnlimitedFPSDefault);
    Harness().RunFor(1.5);
    EXPECT_EQ(engine::Time::TargetFrameRate(), FPSLimiter::LimitedFPSDefault);
    // The heads-up display shows the level and balances (once the airship has moored).
    WaitForDisplay();
    EXPECT_EQ(Label("LevelNumber"), std::to_string(state.Level()));
    EXPECT_EQ(Label("CashAmount"), Localization::Integer(state.Balance().GetValue("Cash"))->Translate());
    EXPECT_EQ(Label("GoldAmount"), Localization::Integer(state.Balance().GetValue("Gold"))->Translate());
}

// The splash and the welcome screen show the game under its one name (the window carries it too: the
// end-to-end test in a window reads it back).
TEST_F(StartupFlowTest, TheSplashAndTheWelcomeScreenShowTheOneGameTitle) {
    const auto title = [](std::string_view canvas) -> std::string {
        engine::GameObject* root = engine::GameObject::Find(canvas);
        engine::Transform* object = root != nullptr ? root->GetTransform().Find("Title") : nullptr;
        const engine::Text* text = object != nullptr ? object->GetGameObject().GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string("(no title on ") + std::string(canvas) + ")";
    };
    SceneManager::LoadSceneAsync(StartupScenes::FirstSceneName);
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("SplashCanvas") != nullptr; }));
    EXPECT_EQ(title("SplashCanvas"), NativeGameVersion::GameTitle);
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("WelcomeCanvas") != nullptr; }));
    EXPECT_EQ(title("WelcomeCanvas"), NativeGameVersion::GameTitle);
}

// The splash's progress bar fills from the right on a device in Farsi, as the interface kit's bars
// do (the splash lies below the kit, which mirrors its bar).
TEST_F(StartupFlowTest, TheSplashsProgressBarFillsFromTheRightInFarsi) {
    SystemLocale::SetDefaultLanguages({"fa"});
    SceneManager::LoadSceneAsync(StartupScenes::FirstSceneName);
    engine::Slider* bar = nullptr;
    ASSERT_TRUE(RunUntil([&bar] {
        engine::GameObject* canvas = engine::GameObject::Find("SplashCanvas");
        bar = canvas != nullptr ? canvas->GetComponentInChildren<engine::Slider>() : nullptr;
        return bar != nullptr && bar->NormalizedValue() > 0.05f && bar->NormalizedValue() < 0.95f;
    }));
    ASSERT_TRUE(Localization::IsCurrentCultureArabic());
    Harness().Step(1, 0.0f);
    // The loading may move the bar after the frame's mirroring pass (a routine at the end of the
    // frame); the next frame's pass places it again before that frame is drawn. Run that pass now, so
    // the check reads the bar as the next frame draws it.
    auto* mirror = bar->GetGameObject().GetComponent<kit::Mirror>();
    ASSERT_NE(mirror, nullptr);
    mirror->Apply();
    const engine::RectTransform* fill = bar->FillRect();
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->AnchorMin().x, 1 - bar->NormalizedValue());
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f);
}

// While a switch runs, the scene that asked for it takes no input: the welcome scene's event system
// is off from the moment play hands the request to the loader, and so is the game scene's when it
// asks for a reload.
TEST_F(StartupFlowTest, InputIsSwitchedOffWhileASceneSwitchRuns) {
    auto enabled = [](const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        engine::EventSystem* events = object != nullptr ? object->GetComponent<engine::EventSystem>() : nullptr;
        return events != nullptr && events->Enabled();
    };
    SceneManager::LoadSceneAsync(StartupScenes::FirstSceneName);
    ASSERT_TRUE(RunUntil([] {
        auto* view = Find<WelcomeView>();
        return view != nullptr && view->IsPlayButtonShown() && Find<SplashBrightmoor>() == nullptr;
    }));
    EXPECT_TRUE(enabled("WelcomeEventSystem"));
    Click({640, 144});
    ASSERT_TRUE(RunUntil([] { return Loader::IsLoading(); }));
    ASSERT_NE(engine::GameObject::Find("WelcomeEventSystem"), nullptr) << "the welcome scene is still there";
    EXPECT_FALSE(enabled("WelcomeEventSystem"));

    GameBootstrapper* game = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        return (game = Find<GameBootstrapper>()) != nullptr && game->Model() != nullptr && !Loader::IsLoading() &&
               SceneManager::SceneCount() == 1;
    }));
    EXPECT_TRUE(enabled("GameEventSystem"));
    Find<SceneLoader>()->LoadScene(std::make_unique<GameSceneRequest>(*game->Model()));
    ASSERT_TRUE(RunUntil([] { return Loader::IsLoading(); }));
    EXPECT_FALSE(enabled("GameEventSystem"));
    ASSERT_TRUE(RunUntil([] { return !Loader::IsLoading() && SceneManager::SceneCount() == 1; }));
    EXPECT_TRUE(enabled("GameEventSystem")) << "the new game scene takes input again";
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
    const std::string before = Label("CashAmount");
    state.EarnCurrencies(Currencies::Parse("Cash,1234567"), CurrenciesEarnedReason::CheatMenu, FlyingCurrenciesData(nullptr, 1));
    // The earned cash flies to its counter first; the counter rolls up once it has landed.
    EXPECT_EQ(Label("CashAmount"), before);
    Harness().RunFor(2.0);
    EXPECT_EQ(Label("CashAmount"), Localization::Integer(state.Balance().GetValue("Cash"))->Translate());
    EXPECT_NE(Label("CashAmount").find(","), std::string::npos);
    // A spend shows at once.
    ASSERT_TRUE(state.SpendCurrencies(Currencies::Parse("Cash,1000000"), CurrenciesSpentReason::CheatMenu));
    Harness().RunFor(1.0);
    EXPECT_EQ(Label("CashAmount"), Localization::Integer(state.Balance().GetValue("Cash"))->Translate());
}

TEST_F(StartupFlowTest, TheStatusLabelsShowANewLanguageAtOnce) {
    GameBootstrapper& game = StartToGameScene();
    const GameState& state = game.Model()->Game()->GameState();
    game.Model()->Device().Settings().SwitchLanguage("Chinese_Simplified", true);
    EXPECT_EQ(Label("CashAmount"), Localization::Integer(state.Balance().GetValue("Cash"))->Translate());
    game.Model()->Device().Settings().SwitchLanguage("Farsi", true);
    // The happiness bar's percentage in the Farsi form.
    EXPECT_EQ(Label("HappinessBarLabel"), Localization::Percentage(1.0f, 0)->Translate());
    EXPECT_NE(Label("HappinessBarLabel"), "100%");
    // Right to left: the right-aligned amounts are mirrored to the left.
    EXPECT_EQ(engine::GameObject::Find("CashAmount")->GetComponent<engine::Text>()->Alignment(),
              engine::TextAnchor::MiddleLeft);
}

TEST_F(StartupFlowTest, SwitchingTheLanguageReloadsTheGameSceneOnTheSameModel) {
    Model* model = StartToGameScene().Model();
    Game* game = model->Game();
    _loaded.clear();
    // The scene works on the game's managers and hangs its handlers on them.
    ASSERT_NE(Find<BuildModeServices>(), nullptr);
    EXPECT_EQ(Find<BuildModeServices>()->Buildings(), &game->BuildingsManager());
    EXPECT_EQ(Find<BuildModeServices>()->Warehouse(), &game->BuildingWarehouseManager());
    const std::size_t historyHandlers = game->BuildingsManager().ViewedBuildingHistoryChangedEvent.Count();
    const std::size_t levelUpHandlers = game->GameState().LevelUpEvent.Count();
    const std::size_t addedHandlers = game->BuildingWarehouseManager().WarehouseBuildingAddedEvent.Count();
    const std::size_t removedHandlers = game->BuildingWarehouseManager().WarehouseBuildingRemovedEvent.Count();
    EXPECT_GE(historyHandlers, 1u);
    EXPECT_GE(addedHandlers, 1u);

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
    EXPECT_EQ(Label("LevelNumber"), std::to_string(game->GameState().Level()));
    EXPECT_EQ(StorageController::SerializeEvent().Count(), 1u);
    // The new scene works on the same managers; the old scene's handlers went with it.
    EXPECT_EQ(Find<BuildModeServices>()->Buildings(), &game->BuildingsManager());
    EXPECT_EQ(Find<BuildModeServices>()->Warehouse(), &game->BuildingWarehouseManager());
    EXPECT_EQ(game->BuildingsManager().ViewedBuildingHistoryChangedEvent.Count(), historyHandlers);
    EXPECT_EQ(game->GameState().LevelUpEvent.Count(), levelUpHandlers);
    EXPECT_EQ(game->BuildingWarehouseManager().WarehouseBuildingAddedEvent.Count(), addedHandlers);
    EXPECT_EQ(game->BuildingWarehouseManager().WarehouseBuildingRemovedEvent.Count(), removedHandlers);
    // What the old scene's shop badges heard now reaches only the new scene's.
    EXPECT_TRUE(game->BuildingsManager().AddViewedBuilding("a-building-seen-after-the-reload"));
    Harness().Step();
    // The spend and speed-up sounds follow the game state from the new scene alone: the old scene's
    // view left with its scene.
    EXPECT_EQ(engine::Object::FindObjectsOfType<EconomySounds>().size(), 1u);
    EXPECT_EQ(game->GameState().ProcessSpedUpEvent.Count(), 1u);
}

// The game scene as a player has it (the island, its weather and plings, the heads-up display) looks
// under a pointer only in a frame where the pointer or the view changed: each row is some frames of
// one kind of input and whether any of them raycasts.
TEST_F(StartupFlowTest, TheGameSceneRaycastsOnlyWhenAPointerOrTheCameraMoves) {
    StartToGameScene();
    Harness().RunFor(3.0);  // the camera's glide in and the display's entrance play out
    const engine::Vector2 onIsland{640, 420}, panned{540, 470};
    struct Frames {
        const char* what;
        std::function<void()> input;
        int count;
        bool raycasts;
    };
    const std::vector<Frames> rows = {
        {"the game runs on under the mouse where it was clicked", [] {}, 120, false},
        {"the mouse moves over the island", [&] { engine::PointerInput::ReportMouseMove(onIsland); }, 1, true},
        {"it rests there", [] {}, 120, false},
        {"the button goes down", [&] { engine::PointerInput::ReportMouseButton(0, true, onIsland); }, 1, true},
        {"it is held still", [] {}, 30, false},
        {"the held mouse drags the island", [&] { engine::PointerInput::ReportMouseMove(panned); }, 1, true},
        {"the button comes up", [&] { engine::PointerInput::ReportMouseButton(0, false, panned); }, 1, true},
    };
    for (const Frames& row : rows) {
        const std::uint64_t before = engine::EventSystem::RaycastCount();
        row.input();
        Harness().Step(row.count);
        EXPECT_EQ(engine::EventSystem::RaycastCount() > before, row.raycasts) << row.what;
    }
    // Once the pan's fling has run out the view stands again and nothing is raycast.
    Harness().RunFor(3.0);
    const std::uint64_t settled = engine::EventSystem::RaycastCount();
    Harness().Step(120);
    EXPECT_EQ(engine::EventSystem::RaycastCount(), settled) << "the island stands after the pan";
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
    // The welcome screen logs in again before the new model starts its game.
    ASSERT_TRUE(RunUntil([&] {
        return (welcome = Find<WelcomeBootstrapper>()) != nullptr && welcome->Model() != nullptr &&
               welcome->Model()->Game() != nullptr;
    }));
    EXPECT_EQ(_loaded, (std::vector<std::string>{"SplashBrightmoor", "Welcome"}));
    EXPECT_NE(welcome->Model(), nullptr);
    EXPECT_NE(welcome->Model()->Game(), nullptr);
    EXPECT_FALSE(welcome->Model()->IsReleased());
    (void)game;
    EXPECT_EQ(StorageController::SerializeEvent().Count(), 1u);
}

// The settings button sits in the top right corner of the heads-up display.
constexpr engine::Vector2 SettingsButtonPoint{1170, 664};
// The same button in a right-to-left language, where the display is mirrored: top left.
constexpr engine::Vector2 MirroredSettingsButtonPoint{1280 - 1170, 664};

// Taps reach the game scene once the loading screen has gone.
bool LoadingScreenGone() { return engine::GameObject::Find("Backdrop") == nullptr; }

TEST_F(StartupFlowTest, TheSettingsButtonOpensTheSettingsPopupOverTheModalBackground) {
    GameBootstrapper& game = StartToGameScene();
    Settings& settings = game.Model()->Device().Settings();
    ASSERT_TRUE(RunUntil(LoadingScreenGone));
    Click(SettingsButtonPoint);
    auto* popup = Find<SettingsPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    // Its panel grows in over the opening animation, on the frames' own time.
    engine::Transform* settingsPanel = nullptr;
    for (engine::Transform* transform : engine::Object::FindObjectsOfType<engine::Transform>())
        if (transform->GetGameObject().Name() == "Panel" && transform->Parent() != nullptr &&
            transform->Parent()->Parent() == &popup->GetTransform())
            settingsPanel = transform;
    ASSERT_NE(settingsPanel, nullptr);
    EXPECT_TRUE(popup->IsAnimating());
    const float opening = settingsPanel->LocalScale().x;
    EXPECT_GT(opening, 0.84f);
    EXPECT_LT(opening, 1.0f);
    Harness().Step(3);
    EXPECT_GT(settingsPanel->LocalScale().x, opening);
    ASSERT_TRUE(RunUntil(PopupsSettled));
    EXPECT_FLOAT_EQ(settingsPanel->LocalScale().x, 1.0f);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(ScreenView::CurrentScreenView(), "settings");
    EXPECT_TRUE(Shown("ModalBackground"));
    // The settings button hides under the popup; the level and balances stay.
    EXPECT_FALSE(Shown("SettingsButton"));
    EXPECT_TRUE(Shown("StatusPanel"));
    EXPECT_EQ(Label("Header"), "Settings");
    EXPECT_EQ(Label("GameVersion"), "Version " + KorGameConstants::VersionString());

    // Music off and on again: the label follows each click.
    const bool music = settings.MusicEnabled();
    popup->OnMusicClicked();
    EXPECT_EQ(settings.MusicEnabled(), !music);
    EXPECT_EQ(ButtonLabel("MusicToggle"), std::string("Music: ") + (music ? "Off" : "On"));
    popup->OnMusicClicked();
    EXPECT_EQ(settings.MusicEnabled(), music);
    EXPECT_EQ(ButtonLabel("MusicToggle"), std::string("Music: ") + (music ? "On" : "Off"));

    // A tap on the dimmed background closes it: the panel shrinks back over the opening animation
    // played backwards, and only then is the popup closed. The button comes back, the background
    // fades out.
    Click({60, 360});
    EXPECT_TRUE(popup->IsAnimating());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_LT(settingsPanel->LocalScale().x, 1.0f);
    EXPECT_TRUE(Shown("SettingsButton"));
    ASSERT_TRUE(RunUntil(PopupsSettled));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(settingsPanel->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(RunUntil([] { return !Shown("ModalBackground"); }));
}

// The settings popup's online parts: the social text and button follow the backend's sign-in (signed
// out in this build; a sign-in is announced by the authenticator). The device linking has no backend
// sign-in to link in this build, so its button is absent: a tap where it would stand requests nothing
// and logs no error. The other-games button opens the social menu on its other-games tab.
TEST_F(StartupFlowTest, TheSettingsPopupShowsTheSocialSignInOtherGamesAndNoButtonOfAnUnbuiltFeature) {
    GameBootstrapper& game = StartToGameScene();
    kor::Model& model = *game.Model();
    Settings& settings = model.Device().Settings();
    kor::PopupManager& popups = model.Game()->PopupManager();
    ASSERT_TRUE(RunUntil(LoadingScreenGone));
    Click(SettingsButtonPoint);
    auto* popup = Find<SettingsPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunUntil(PopupsSettled));
    ASSERT_TRUE(popup->IsOpen());

    // Signed out, social sign-in not allowed: the invitation, and the signed-out button.
    EXPECT_EQ(Label("SocialText"), "Log in to keep your city safe online. ");
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::LoggedOut);
    // The settings popup's own button (the leaderboards popup and the social menu hold one each too).
    const auto* socialButton = popup->GetGameObject().GetComponentInChildren<SocialLoginButton>(true);
    ASSERT_NE(socialButton, nullptr);
    EXPECT_TRUE(socialButton->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Shown("OtherGamesButton"));
    EXPECT_EQ(ButtonLabel("OtherGamesButton"), "Other games");
    EXPECT_FALSE(Shown("LinkDeviceButton"));

    // Where link device stood: nothing is requested, nothing logged as an error (which would also
    // send an error report); the settings popup keeps the stage.
    std::vector<PopupRequestPtr> requested;
    popups.CurrentPopupChangedEvent.Add([&](const PopupRequestPtr& request) {
        if (request->PopupType() != PopupType::Of<SettingsPopup>()) requested.push_back(request);
    });
    testing::LogRecorder log;
    Click({807, 177});
    Harness().Step(2);
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    ASSERT_EQ(popups.OpenedPopupRequests().size(), 1u);
    EXPECT_TRUE(popup->IsOpen());

    // Social sign-in allowed but nobody signed in: the failure text; a sign-in names the player and
    // turns the button to its signed-in look.
    settings.ToggleSocialAuthenticationAllowed(true);
    EXPECT_EQ(Label("SocialText"), "Could not connect. Please try again later.");
    model.GameServer().GameSparksServer().Authenticator().AuthenticateWith(
        std::make_unique<testing::SignedInAuthentication>("Ada"), {}, {});
    EXPECT_EQ(Label("SocialText"), "Logged in as Ada");
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::LoggedIn);

    // Other games: the social menu over the settings, on its other-games tab.
    Click({473, 177});
    ASSERT_TRUE(RunUntil(PopupsSettled));
    ASSERT_EQ(requested.size(), 1u);
    const auto menuRequest = std::dynamic_pointer_cast<BWPMenuPopupRequest>(requested[0]);
    ASSERT_NE(menuRequest, nullptr);
    EXPECT_EQ(menuRequest->TabToOpen(), BWPMenuTab::OtherGames);
    auto* menu = Find<BWPMenuPopup>();
    ASSERT_TRUE(menu != nullptr && menu->IsOpen());
    EXPECT_EQ(menu->LastOpenedTab(), BWPMenuTab::OtherGames);
    ASSERT_NE(menu->ContentView(BWPMenuTab::OtherGames), nullptr);
    EXPECT_TRUE(menu->ContentView(BWPMenuTab::OtherGames)->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);

    // The background closes the popups; the queue is free for the next popup.
    while (popups.IsShowingPopup()) {
        const std::size_t open = popups.OpenedPopupRequests().size();
        Click({60, 360});
        ASSERT_TRUE(RunUntil(PopupsSettled));
        ASSERT_LT(popups.OpenedPopupRequests().size(), open);
    }
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(StartupFlowTest, SwitchingTheLanguageInTheSettingsRebuildsTheScreenAndSurvivesARestart) {
    GameBootstrapper& game = StartToGameScene();
    Model* model = game.Model();
    ASSERT_TRUE(RunUntil(LoadingScreenGone));
    Click(SettingsButtonPoint);
    auto* popup = Find<SettingsPopup>();
    ASSERT_TRUE(popup != nullptr && popup->IsOpen());
    popup->OnLanguageClicked();
    EXPECT_TRUE(popup->IsSelectingLanguage());
    EXPECT_EQ(Label("Header"), "Language");
    // The current language first, without a select button, then the others in their order.
    ASSERT_EQ(popup->LanguageRows().size(), Localization::AvailableCultures().size());
    EXPECT_EQ(popup->LanguageRows()[0].Get()->LinkedCulture()->Identifier(), "English");
    const LanguageItem* farsi = nullptr;
    for (const auto& row : popup->LanguageRows())
        if (row.Get()->LinkedCulture()->Identifier() == "Farsi") farsi = row.Get();
    ASSERT_NE(farsi, nullptr);

    // Close on the language tab goes back to the settings tab; the popup stays.
    popup->OnCloseClicked();
    EXPECT_FALSE(popup->IsSelectingLanguage());
    EXPECT_TRUE(popup->IsOpen());
    popup->OnLanguageClicked();

    // Cancelling the confirmation keeps the language and the language tab.
    const_cast<LanguageItem*>(farsi)->OnClicked();
    auto* confirm = Find<GenericPopup>();
    ASSERT_TRUE(confirm != nullptr && confirm->IsOpen());
    EXPECT_EQ(confirm->AnalyticsScreenName(), "language_confirm");
    EXPECT_EQ(Label("Title"), "Are you sure?");
    confirm->OnRedButtonClicked();
    EXPECT_EQ(Localization::CurrentCulture()->Identifier(), "English");
    EXPECT_TRUE(popup->IsSelectingLanguage());

    // Confirmed: the game scene loads again on the same game, every label in Farsi.
    const_cast<LanguageItem*>(farsi)->OnClicked();
    _loaded.clear();
    Find<GenericPopup>()->OnGreenButtonClicked();
    GameBootstrapper* reloaded = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        reloaded = Find<GameBootstrapper>();
        return _loaded.size() == 2 && reloaded != nullptr && reloaded->Model() != nullptr && !Loader::IsLoading() &&
               SceneManager::SceneCount() == 1;
    }));
    EXPECT_EQ(reloaded->Model(), model);
    EXPECT_EQ(Localization::CurrentCulture()->Identifier(), "Farsi");
    EXPECT_EQ(ButtonLabel("SettingsButton"), Localization::Key("settings_title")->Translate());
    EXPECT_EQ(ButtonLabel("SettingsButton"), "\u062A\u0646\u0638\u06CC\u0645\u0627\u062A");
    EXPECT_EQ(Label("HappinessBarLabel"), Localization::Percentage(1.0f, 0)->Translate());
    EXPECT_NE(Label("HappinessBarLabel"), "100%");
    ASSERT_TRUE(RunUntil(LoadingScreenGone));
    Click(MirroredSettingsButtonPoint);
    EXPECT_EQ(Label("Header"), "\u062A\u0646\u0638\u06CC\u0645\u0627\u062A");

    // A new session (after a long stay in the background) starts in Farsi from the save.
    engine::Application::NotifyPause(true);
    Harness().Step(1, 14401.0f);
    engine::Application::NotifyPause(false);
    WelcomeBootstrapper* welcome = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (welcome = Find<WelcomeBootstrapper>()) != nullptr && welcome->Model() != nullptr; }));
    EXPECT_NE(welcome->Model(), model);
    EXPECT_EQ(welcome->Model()->Device().Settings().CultureIdentifier(), "Farsi");
    EXPECT_EQ(Localization::CurrentCulture()->Identifier(), "Farsi");
    engine::Engine::Shutdown();
    EXPECT_EQ(StorageController::DeviceRoot().GetStorageDict("Settings").Get<std::string>("CultureIdentifier", ""), "Farsi");
}

TEST_F(StartupFlowTest, LoggingOutSavesTheGameBeforeItIsReleasedThenGoesToTheWelcomeScene) {
    GameBootstrapper& game = StartToGameScene();
    Model* model = game.Model();
    model->Game()->GameState().EarnCurrencies(Currencies::Parse("Gold,77"), CurrenciesEarnedReason::CheatMenu,
                                              FlyingCurrenciesData(nullptr, 1));
    const Currencies earned = model->Game()->GameState().EarnedBalance();
    engine::Preferences::SetInt("SomePreference", 3);
    ASSERT_TRUE(RunUntil(LoadingScreenGone));
    ClickAndSettle(SettingsButtonPoint);
    _loaded.clear();
    Click({473, 117});  // the log-out button
    EXPECT_TRUE(model->IsReleased());
    EXPECT_EQ(Currencies(StorageController::GameRoot().GetStorageDict("GameState").GetStorageDict("EarnedBalance")),
              earned);
    EXPECT_FALSE(engine::Preferences::HasKey("SomePreference"));
    WelcomeBootstrapper* welcome = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (welcome = Find<WelcomeBootstrapper>()) != nullptr && welcome->Model() != nullptr; }));
    EXPECT_NE(welcome->Model(), model);
}

TEST_F(StartupFlowTest, ASpendTheBalanceDoesNotCoverShowsItsPopupAndTheQueueMovesOnAfterIt) {
    GameBootstrapper& game = StartToGameScene();
    GameState& state = game.Model()->Game()->GameState();
    PopupManager& popups = game.Model()->Game()->PopupManager();
    bool reported = false;
    EXPECT_FALSE(state.SpendCurrencies(Currencies::Parse("Gold,1000000"), 0, true, CurrenciesSpentReason::SpeedupUpgrade,
                                       [&reported](bool success, const Currencies&) { reported = !success; }));
    auto* moreCashGold = Find<MoreCashGoldPopup>();
    ASSERT_NE(moreCashGold, nullptr);
    EXPECT_TRUE(moreCashGold->IsOpen());
    EXPECT_EQ(Label("Title"), "Not enough Gold");
    // An enqueued popup waits behind it and opens once it has closed.
    popups.RequestPopup(std::make_shared<SettingsPopupRequest>());
    EXPECT_FALSE(Find<SettingsPopup>() != nullptr && Find<SettingsPopup>()->IsOpen());
    moreCashGold->OnCloseClicked();
    EXPECT_TRUE(reported);
    ASSERT_NE(Find<SettingsPopup>(), nullptr);
    EXPECT_TRUE(Find<SettingsPopup>()->IsOpen());
}

// The settings popup's log-out: the game as it stands is saved and uploaded to the publisher's
// server at once, before the game is released; a follow-up upload marked while another was under way
// is dropped (it would save a game that is gone), and the welcome scene comes back.
TEST_F(StartupFlowTest, LoggingOutSavesAndUploadsTheGameOnceBeforeItIsReleased) {
    testing::LoopbackServer publisher(testing::LoopbackServer::Method::Post, std::string(MyGameSever::UploadPath));
    publisher.SetAnswer(200, R"({"code":1,"msg":"","data":""})", "application/json");
    GameBootstrapper& game = StartToGameScene();
    MyGameSever& sever = MyGameSever::Instance();
    const std::string savedUrl = sever.severurl;
    sever.severurl = publisher.Url();
    engine::HttpClient client;
    sever.Bind(&client);
    // Frames send what is due (an upload's body comes back from its worker on a frame) until it came
    // over the socket; bounded by real time only to end a hang.
    const auto framesUntil = [&](int count) {
        const engine::testing::HangDeadline deadline;
        while (publisher.Requests() < count) {
            if (deadline.Passed()) return false;
            Harness().Step(1, 0.0f);
        }
        return true;
    };
    int saves = 0;
    const Callback<void()> countSave([&saves] { ++saves; });
    StorageController::SerializeEvent().Add(countSave);
    // An upload under way (the server holds its answer) and one more marked to follow it.
    publisher.Hold();
    sever.ShangChuanCunDang();
    ASSERT_TRUE(framesUntil(1));
    sever.ShangChuanCunDang();
    Harness().Step(1, 0.0f);
    ASSERT_TRUE(sever.IsUploadPending());
    const int savesBefore = saves;

    game.LogOut();
    EXPECT_EQ(saves, savesBefore + 1);
    EXPECT_FALSE(sever.IsUploadPending());
    ASSERT_TRUE(framesUntil(2));
    publisher.Release();
    EXPECT_TRUE(RunUntil([] { return Find<WelcomeView>() != nullptr && !Loader::IsLoading(); }));
    Harness().Step(10, 0.05f);
    EXPECT_EQ(publisher.Requests(), 2);
    // No save after the release but the welcome scene's new model's: its catalogue stores the default
    // price points once, and its cloud-save resolver, with no pull to decide, opens pushes and saves.
    EXPECT_EQ(saves, savesBefore + 3);
    StorageController::SerializeEvent().Remove(countSave);
    sever.Bind(nullptr);
    sever.severurl = savedUrl;
}

TEST_F(StartupFlowTest, ASceneLoadedWithoutItsRequestStaysUninitialised) {
    testing::LogRecorder log;
    Harness().LoadScene("Game");
    Harness().Step(2, 0.0f);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Scene was not loaded using Scene Loader!"), 1);
    EXPECT_EQ(Find<GameBootstrapper>()->Model(), nullptr);
}

// Runs the game as the game runs (Engine::Run) from its first scene until the run ends by itself or
// after FrameLimit frames; the frames are the fixture's (50 ms each, none while the welcome request
// waits on its socket) and the play button is clicked as soon as it shows, wherever the
// configuration is first read. The exit status; `frames` counts the frames run.
constexpr int FrameLimit = 4000;
int RunAsTheGameRuns(engine::testing::Harness& harness, int& frames) {
    SceneManager::LoadSceneAsync(StartupScenes::FirstSceneName);
    frames = 0;
    int click = 0;
    const engine::Vector2 play{640, 144};
    return engine::Engine::Run(
        harness.Backend(),
        [&] {
            auto* view = engine::Object::FindObjectOfType<WelcomeView>();
            if (click == 0 && view != nullptr && view->IsPlayButtonShown() && engine::Object::FindObjectOfType<SplashBrightmoor>() == nullptr) {
                engine::PointerInput::ReportMouseMove(play);
                engine::PointerInput::ReportMouseButton(0, true, play);
                click = 1;
            } else if (click == 1) {
                engine::PointerInput::ReportMouseButton(0, false, play);
                click = 2;
            }
            auto* request = dynamic_cast<WelcomeSceneRequest*>(Loader::LastSceneRequest());
            const bool waitingOnNetwork =
                (request != nullptr && request->CompletedProcesses() >= 1 && !request->HasCompleted) ||
                MyGameSever::Instance().RequestsInFlight() > 0;
            if (waitingOnNetwork) {
                std::this_thread::yield();
            } else {
                harness.Advance(0.05);
            }
            return ++frames >= FrameLimit;
        },
        false);
}

// A broken installation without its configuration: the start stops with the error in the
// platform's message box, once, and exit status 1.
TEST_F(StartupFlowTest, AMissingConfigurationShowsItsMessageBoxAndEndsTheRunWithStatusOne) {
    testing::TempFolder content;
    for (const auto& entry : std::filesystem::directory_iterator(KOR5_CONTENT_DIR))
        if (entry.path().filename() != "kor5.objects.properties")
            std::filesystem::create_symlink(entry.path(), content / entry.path().filename().string());
    engine::Resources::SetContentRoot(content.Path());
    int frames = 0;
    const int exitCode = RunAsTheGameRuns(Harness(), frames);
    engine::Resources::SetContentRoot({});
    EXPECT_LT(frames, FrameLimit) << "the run did not end by itself";
    EXPECT_EQ(exitCode, 1);
    const std::vector<std::string>& shown = Harness().Backend().Services().ErrorMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("configuration 'kor5.objects.properties' not found"), std::string::npos) << shown[0];
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error, "configuration 'kor5.objects.properties' not found"));
    EXPECT_FALSE(Harness().Log().Contains(engine::LogType::Exception, "kor5.objects.properties"));
    EXPECT_EQ(Find<GameBootstrapper>(), nullptr);
}

// Damaged content (hostile copies of content/): the start stops before the game scene with one
// message that names the file, the line and the reason, exit status 1, and nothing of the save is
// written after the refusal.
class DamagedContentTest : public StartupFlowTest {
protected:
    static std::map<std::string, std::string> SaveFiles() {
        std::map<std::string, std::string> files;
        const std::filesystem::path storage = engine::Application::PersistentDataPath() / "Storage";
        if (!std::filesystem::exists(storage)) return files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(storage)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(file), {});
        }
        return files;
    }

    // Runs the game on content/ with `file` replaced by `text` and expects the refusal naming `expected`.
    void ExpectRefused(const std::string& file, const std::string& text, const std::string& expected) {
        testing::TempFolder content;
        for (const auto& entry : std::filesystem::directory_iterator(KOR5_CONTENT_DIR)) {
            if (entry.path().filename() == "islands") continue;
            std::filesystem::create_symlink(entry.path(), content / entry.path().filename().string());
        }
        std::filesystem::create_directory(content / "islands");
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KOR5_CONTENT_DIR) / "islands"))
            std::filesystem::create_symlink(entry.path(), content / ("islands/" + entry.path().filename().string()));
        std::filesystem::remove(content / file);
        std::ofstream(content / file, std::ios::binary) << text;
        engine::Resources::SetContentRoot(content.Path());
        // A player's city save, kept aside to be compared after the run.
        const std::filesystem::path storage = engine::Application::PersistentDataPath() / "Storage";
        std::filesystem::create_directories(storage);
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KOR5_SOURCE_DIR) / "tests/play/data/city/Storage"))
            std::filesystem::copy_file(entry.path(), storage / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        const std::map<std::string, std::string> before = SaveFiles();
        ASSERT_FALSE(before.empty());
        // The save as it stands when the refusal is logged; nothing may write to it afterwards.
        std::optional<std::map<std::string, std::string>> atRefusal;
        const int id = engine::Log::AddLogReceived([&](const std::string& message, const std::string&, engine::LogType) {
            if (!atRefusal && message.find("content is damaged") != std::string::npos) atRefusal = SaveFiles();
        });
        int frames = 0;
        const int exitCode = RunAsTheGameRuns(Harness(), frames);
        engine::Log::RemoveLogReceived(id);
        engine::Resources::SetContentRoot({});
        EXPECT_LT(frames, FrameLimit) << "the run did not end by itself";
        EXPECT_EQ(exitCode, 1);
        const std::vector<std::string>& shown = Harness().Backend().Services().ErrorMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(expected), std::string::npos) << shown[0];
        EXPECT_FALSE(Harness().Log().Contains(engine::LogType::Exception, "damaged"));
        EXPECT_EQ(Find<GameBootstrapper>(), nullptr);
        ASSERT_TRUE(atRefusal.has_value());
        EXPECT_EQ(*atRefusal, before);
        EXPECT_EQ(SaveFiles(), before);
        // No island was opened: none of the errors of tiles without their objects.
        EXPECT_FALSE(Harness().Log().Contains(engine::LogType::Error, "No prefab"));
    }
};

TEST_F(DamagedContentTest, AConfigurationOfBinaryGarbage) {
    std::string garbage;
    for (int i = 0; i < 2048; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
    ExpectRefused("kor5.objects.properties", garbage, "kor5.objects.properties, line 1: not a line of text");
}

TEST_F(DamagedContentTest, ALayoutOf1024By1024Cells) {
    std::string huge = "island = Island03\nbaseHappiness = 0\nsize = 1024 1024\nbounds = 0 0 0 99999 99999 0\n"
                       "airship = 5 5\ncells\n";
    for (int v = 0; v < 1024; ++v) huge += std::string(1024, 'G') + "\n";
    ExpectRefused("islands/Island03.txt", huge, "islands/Island03.txt, line 3: a grid side must be 1 to 128");
}

}  // namespace
}  // namespace kor
