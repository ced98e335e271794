/*
 * Assembles the first, welcome and game scenes in code and wires their components together.
 * Register comes first: it connects the language listener and hands the scene manager one builder
 * per scene name, which runs when that scene is built. Each builder creates a root object with a
 * bootstrapper, adds the helper components and the interface, and passes them to the bootstrapper
 * through setters. The small helpers at the top build labels, buttons, the message popup and the
 * event system. Click handlers are bound to components of the same scene as their button.
 */
#include "foundation/startup/StartupScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "foundation/model/AutoSaver.h"
#include "foundation/startup/FirstBootstrapper.h"
#include "foundation/startup/GameBootstrapper.h"
#include "foundation/model/GameQuitter.h"
#include "foundation/model/GameSceneRequest.h"
#include "foundation/startup/GameStatusView.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/storage/NativeGameVersion.h"
#include "foundation/loading/QuenLoader.h"
#include "foundation/startup/SceneButton.h"
#include "foundation/loading/SceneLoader.h"
#include "foundation/model/ServerSyncer.h"
#include "foundation/model/SessionRestarter.h"
#include "foundation/loading/SplashBrightmoor.h"
#include "foundation/time/TimingView.h"
#include "foundation/startup/WelcomeBootstrapper.h"
#include "foundation/model/WelcomeSceneRequest.h"
#include "islands/setup/StaticIslandView.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlaybackEngine.h"
#include "presentation/widgets/KorCanvasScaler.h"
#include "presentation/widgets/SafeAreaRect.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/LocalizedText.h"
#include "presentation/widgets/TextStyleAssetCollection.h"
#include "presentation/widgets/TextStyleView.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/PopupManagerView.h"
#include "online/WebService.h"
#include "foundation/device/Settings.h"
#include "publisher/MyGameSever.h"
#include "publisher/WelcomeView.h"
#include "store/analytics/Analytics.h"
#include "store/analytics/NativeNotification.h"
#include "store/analytics/Notifier.h"

namespace kor {

namespace {

using namespace loader_scene;

// Colours shared by the scenes below. PanelBack and Dim carry a fourth component, their opacity,
// so what lies behind them stays partly visible.
constexpr engine::Color Sky{0.49f, 0.78f, 0.95f};
constexpr engine::Color Sea{0.07f, 0.36f, 0.60f};
constexpr engine::Color Sand{0.94f, 0.83f, 0.56f};
constexpr engine::Color Grass{0.36f, 0.66f, 0.32f};
constexpr engine::Color White{1.0f, 1.0f, 1.0f};
constexpr engine::Color PanelBack{0.0f, 0.0f, 0.0f, 0.45f};
constexpr engine::Color PlayGreen{0.30f, 0.69f, 0.25f};
constexpr engine::Color CancelRed{0.80f, 0.26f, 0.22f};
constexpr engine::Color PopupBack{0.98f, 0.95f, 0.86f};
constexpr engine::Color Ink{0.16f, 0.14f, 0.12f};
constexpr engine::Color Dim{0.0f, 0.0f, 0.0f, 0.55f};

// Creates a text that fills the area between the two anchors, given as fractions of the parent:
// {0, 0} to {1, 1} covers it completely. The text itself is left for the caller to set.
engine::Text& CreateLabel(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                          engine::Vector2 anchorMax, int fontSize, engine::TextAnchor alignment, engine::Color color) {
    engine::RectTransform& rect = CreateElement(name, parent, anchorMin, anchorMax);
    auto& text = rect.GetGameObject().AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(color);
    // A label must not take taps, or one lying on a button would catch the tap meant for the
    // button.
    text.SetRaycastTarget(false);
    return text;
}

// Builds a coloured button with a centred white label. The label starts without text; a caller
// that wants to fill it passes `label` and receives the pointer there, while null means it is not
// needed.
engine::GameObject& CreateButton(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                                 engine::Vector2 size, engine::Color color, Callback<void()> onClick,
                                 engine::Text** label) {
    // The same anchor serves as minimum and maximum, so the button keeps its given size around
    // that point and does not stretch with the parent.
    engine::RectTransform& rect = CreateElement(name, parent, anchor, anchor, size);
    // The image is the visible surface and also what a tap lands on, since the label ignores taps.
    rect.GetGameObject().AddComponent<engine::Image>().SetColor(color);
    rect.GetGameObject().AddComponent<SceneButton>(std::move(onClick));
    engine::Text& text = CreateLabel("Label", rect.GetGameObject(), {0, 0}, {1, 1}, 32,
                                     engine::TextAnchor::MiddleCenter, engine::Color{1, 1, 1});
    if (label != nullptr) *label = &text;
    return rect.GetGameObject();
}

// The message popup: a dimmed screen with a panel holding the texts, the two answer buttons and a
// close button.
GenericPopup& CreateGenericPopup(engine::GameObject& parent) {
    engine::RectTransform& rootRect = CreateElement("GenericPopup", parent, {0, 0}, {1, 1});
    // The component sits on the outer element and is handed the child View as a separate object,
    // so hiding the view does not switch off the popup component itself.
    auto& popup = rootRect.GetGameObject().AddComponent<GenericPopup>();
    engine::RectTransform& viewRect = CreateElement("View", rootRect.GetGameObject(), {0, 0}, {1, 1});
    engine::GameObject& view = viewRect.GetGameObject();
    view.AddComponent<engine::Image>().SetColor(Dim);  // blocks taps on what lies below
    popup.SetView(&view);

    // Both anchors are the centre of the screen, which keeps the panel at 640 by 380 whatever the
    // screen size.
    engine::RectTransform& panelRect = CreateElement("Panel", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {640, 380});
    engine::GameObject& panel = panelRect.GetGameObject();
    panel.AddComponent<engine::Image>().SetColor(PopupBack);
    popup.SetTitleLabel(&CreateLabel("Title", panel, {0.05f, 0.74f}, {0.95f, 0.95f}, 40,
                                     engine::TextAnchor::MiddleCenter, Ink));
    popup.SetSubtitleLabel(&CreateLabel("Subtitle", panel, {0.05f, 0.62f}, {0.95f, 0.74f}, 26,
                                        engine::TextAnchor::MiddleCenter, Ink));
    popup.SetBodyLabel(&CreateLabel("Body", panel, {0.06f, 0.32f}, {0.94f, 0.64f}, 30,
                                    engine::TextAnchor::MiddleCenter, Ink));
    // CreateButton fills this pointer in. The popup gets both the button object and its label, so
    // it can set the caption for each message.
    engine::Text* greenLabel = nullptr;
    engine::GameObject& green = CreateButton("GreenButton", panel, {0.72f, 0.16f}, {220, 76}, PlayGreen,
                                             Callback<void()>::Bind(&popup, &GenericPopup::OnGreenButtonClicked),
                                             &greenLabel);
    popup.SetGreenButton(&green, greenLabel);
    engine::Text* redLabel = nullptr;
    // Green is centred at 0.72 of the panel's width and red at 0.28, so they stand 0.44 * 640 =
    // 281.6 units apart; at 220 wide each, about 62 units remain between them.
    engine::GameObject& red = CreateButton("RedButton", panel, {0.28f, 0.16f}, {220, 76}, CancelRed,
                                           Callback<void()>::Bind(&popup, &GenericPopup::OnRedButtonClicked),
                                           &redLabel);
    popup.SetRedButton(&red, redLabel);
    engine::Text* closeLabel = nullptr;
    // Anchored at the panel's top right corner.
    engine::GameObject& close = CreateButton("CloseButton", panel, {1, 1}, {64, 64}, CancelRed,
                                             Callback<void()>::Bind(&popup, &GenericPopup::OnCloseClicked),
                                             &closeLabel);
    closeLabel->SetText("\u00D7");  // a sign: nothing to translate
    popup.SetCloseButton(&close);
    return popup;
}

// Taps reach the buttons only through an event system and its input module, so each scene with an
// interface creates its own pair.
void CreateEventSystem(const std::string& name) {
    engine::GameObject& events = engine::GameObject::Create(name);
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<engine::StandaloneInputModule>();
}

}  // namespace

// Supplies the exception reporter with the functions it needs from the online, analytics and
// notification code. They capture nothing and look everything up when called, so the result can be
// kept for the whole run. The constants are static so that the functions can still use them after
// this method has returned.
ErrorReportServices StartupScenes::ErrorReporting() {
    static constexpr std::string_view CrashNotificationKey = "notification.crashed";
    static constexpr std::string_view CrashAnalyticsEvent = "exceptionreport";
    static constexpr int CrashNotificationDelaySeconds = 3;
    ErrorReportServices services;
    // Asked for at the time of a report, so a domain that changes later is picked up.
    services.ReportDomain = [] { return WebService::Domain(); };
    services.NotifyCrash = [] {
        // The event goes out first, and a failure in it is swallowed so that the notification
        // below is still scheduled.
        try {
            Analytics::LogEvent(CrashAnalyticsEvent);
        } catch (...) {
            // The crash notice and the quit matter more than the analytics event.
        }
        NativeNotification notification;
        notification.Title = std::string(NativeGameVersion::GameTitle);
        notification.BadgeCount = 0;
        notification.Seconds = CrashNotificationDelaySeconds;
        // A notification takes finished text, so the key is translated now, in the language in use
        // at the crash.
        notification.Description = Localization::Key(std::string(CrashNotificationKey))->Translate();
        notification.Sound = false;
        notification.Id = 0;
        Notifier::ScheduleNotification(notification);
    };
    return services;
}

// Forwards a language change in the settings to the publisher's service. The instance is looked up
// inside the listener, on each change, and not while connecting. Changes made before this call are
// not forwarded.
void StartupScenes::ConnectServices() {
    Settings::SetLanguageListener(
        [](std::string_view cultureIdentifier) { MyGameSever::Instance().SetLanguageOfCulture(cultureIdentifier); });
}

// Has to run before any of these scenes is loaded by name. It only stores the builders; the scene
// objects are created later, when a builder runs.
void StartupScenes::Register(engine::HttpClient* httpClient) {
    ConnectServices();
    // The raw pointer is captured, so the client must live as long as the first scene can still be
    // loaded, which includes a session restart.
    engine::SceneManager::Register(std::string(FirstSceneName),
                                   [httpClient](engine::Scene) { BuildFirstScene(httpClient); });
    engine::SceneManager::Register(std::string(WelcomeSceneRequest::WelcomeSceneName),
                                   [](engine::Scene) { BuildWelcomeScene(); });
    engine::SceneManager::Register(std::string(GameSceneRequest::GameSceneName), [](engine::Scene) { BuildGameScene(); });
    // The splash and loader scenes bring their own builders and need nothing from this class.
    SplashBrightmoor::RegisterScene();
    QuenLoader::RegisterScene();
}

// Builds a scene without any interface: a bootstrapper, the exception reporter and, on the first
// pass, the audio player.
void StartupScenes::BuildFirstScene(engine::HttpClient* httpClient) {
    engine::GameObject& object = engine::GameObject::Create("FirstBootstrapper");
    auto& bootstrapper = object.AddComponent<FirstBootstrapper>(httpClient);
    // The reporter moves to the scene that is never unloaded when it wakes.
    engine::GameObject& reporterObject = engine::GameObject::Create("ExceptionReporter");
    // The reporter has an object of its own, so that its move to the other scene does not take the
    // bootstrapper along. Both use the same HTTP client.
    bootstrapper.SetExceptionReporter(&reporterObject.AddComponent<ExceptionReporter>(httpClient, ErrorReporting()));
    // The player of effects and music lives for the whole run, so the music plays on across scenes;
    // each scene's audio manager applies the player's settings to it. A session restart comes back
    // here with the player still alive.
    if (!AudioPlaybackEngine::IsAvailable()) AudioPlaybackEngine::Create();
}

// Builds the title screen: a drawn background, a view that runs the intro, and the controls the
// intro reveals. The helpers are handed over after the bootstrapper has been constructed, so its
// constructor cannot use them.
void StartupScenes::BuildWelcomeScene() {
    engine::GameObject& root = engine::GameObject::Create("WelcomeBootstrapper");
    auto& bootstrapper = root.AddComponent<WelcomeBootstrapper>();
    bootstrapper.SetSceneLoader(&root.AddComponent<SceneLoader>());
    bootstrapper.SetSessionRestarter(&root.AddComponent<SessionRestarter>());
    bootstrapper.SetAutoSaver(&root.AddComponent<AutoSaver>());
    // Scene singletons sit on objects of their own (a second instance destroys its whole object).
    bootstrapper.SetAudioManager(&engine::GameObject::Create("AudioManager").AddComponent<AudioManager>());

    CreateEventSystem("WelcomeEventSystem");

    engine::GameObject& canvas = CreateCanvas("WelcomeCanvas", 0);
    // Sky and sea meet at 0.4 of the height and together fill the canvas. The beach, from 0.34 to
    // 0.42, crosses that line, and the hill starts where the beach ends. None of the four takes
    // taps.
    CreateImage("Sky", canvas, {0, 0.4f}, {1, 1}, Sky).SetRaycastTarget(false);
    CreateImage("Sea", canvas, {0, 0}, {1, 0.4f}, Sea).SetRaycastTarget(false);
    CreateImage("Beach", canvas, {0.3f, 0.34f}, {0.7f, 0.42f}, Sand).SetRaycastTarget(false);
    CreateImage("Hill", canvas, {0.38f, 0.42f}, {0.62f, 0.5f}, Grass).SetRaycastTarget(false);
    engine::Text& title = CreateLabel("Title", canvas, {0.05f, 0.6f}, {0.95f, 0.85f}, 64,
                                      engine::TextAnchor::MiddleCenter, White);
    // The game's title is a fixed name, so it is set as plain text and gets no LocalizedText.
    title.SetText(std::string(NativeGameVersion::GameTitle));

    // The view sits on the canvas and not on the HUD root, because that root is switched off below
    // and would take the view with it.
    auto& view = canvas.AddComponent<WelcomeView>();
    bootstrapper.SetWelcomeView(&view);

    // Brought in by the view's intro.
    engine::RectTransform& hudRect = CreateElement("HudRoot", canvas, {0, 0}, {1, 1});
    engine::GameObject& hud = hudRect.GetGameObject();
    // The play button and the info box are children of this one object, so the view can reveal
    // both together.
    view.SetHudRoot(&hud);

    // CreateButton fixes its label size at 32; this button needs 44 and is therefore put together
    // by hand.
    engine::RectTransform& playRect = CreateElement("PlayButton", hud, {0.5f, 0.2f}, {0.5f, 0.2f}, {280, 96});
    playRect.GetGameObject().AddComponent<engine::Image>().SetColor(PlayGreen);
    playRect.GetGameObject().AddComponent<SceneButton>(Callback<void()>::Bind(&view, &WelcomeView::OnPlayClick));
    engine::Text& playLabel = CreateLabel("Label", playRect.GetGameObject(), {0, 0}, {1, 1}, 44,
                                          engine::TextAnchor::MiddleCenter, White);
    // The caption is given as a key, so it follows a change of language.
    playLabel.GetGameObject().AddComponent<LocalizedText>("play");

    // Anchored to the bottom right corner. With a centred pivot the offset leaves a margin of 16
    // on both sides: 196 - 360 / 2 = 16 across and 48 - 64 / 2 = 16 up.
    engine::RectTransform& infoRect = CreateElement("InfoBox", hud, {1, 0}, {1, 0}, {360, 64}, {-196, 48});
    infoRect.GetGameObject().AddComponent<engine::Image>().SetColor(PanelBack);
    view.SetPlayerIdLabel(&CreateLabel("PlayerId", infoRect.GetGameObject(), {0.04f, 0.5f}, {0.96f, 1}, 20,
                                       engine::TextAnchor::MiddleCenter, White));
    view.SetVersionLabel(&CreateLabel("Version", infoRect.GetGameObject(), {0.04f, 0}, {0.96f, 0.5f}, 20,
                                      engine::TextAnchor::MiddleCenter, White));
    // The controls start hidden and stay so until the view activates them.
    hud.SetActive(false);

    // A tap anywhere else skips the intro.
    engine::RectTransform& skipRect = CreateElement("SkipArea", canvas, {0, 0}, {1, 0.1f});
    // Fully transparent, yet still an image, so it receives taps without being seen. It hangs on
    // the canvas, not on the HUD root, and so works while the HUD is hidden.
    skipRect.GetGameObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
    skipRect.GetGameObject().AddComponent<SceneButton>(
        Callback<void()>::Bind(&view, &WelcomeView::OnSkipAnimationClicked));
}

// Builds the playing scene: services on the root object, then the island, the status panel and the
// popups, each handed to the bootstrapper. It starts nothing itself.
void StartupScenes::BuildGameScene() {
    engine::GameObject& root = engine::GameObject::Create("GameBootstrapper");
    auto& bootstrapper = root.AddComponent<GameBootstrapper>();
    bootstrapper.SetSceneLoader(&root.AddComponent<SceneLoader>());
    bootstrapper.SetSessionRestarter(&root.AddComponent<SessionRestarter>());
    bootstrapper.SetServerSyncer(&root.AddComponent<ServerSyncer>());
    bootstrapper.SetAutoSaver(&root.AddComponent<AutoSaver>());
    // Audio and timing get separate objects, as in the welcome scene, so that a duplicate
    // destroying its object cannot take the bootstrapper with it.
    bootstrapper.SetAudioManager(&engine::GameObject::Create("AudioManager").AddComponent<AudioManager>());
    bootstrapper.SetTimingView(&engine::GameObject::Create("TimingView").AddComponent<TimingView>());
    // The shared sprite collections are put in place before any interface element of this scene is
    // created.
    CurrencySpriteAssetCollection::AddTo(engine::GameObject::Create("CurrencySpriteAssetCollection"));
    UISpriteAssetCollection::AddTo(engine::GameObject::Create("UISpriteAssetCollection"));

    CreateEventSystem("GameEventSystem");

    // The player's island, drawn by its own camera below the interface canvases.
    bootstrapper.SetIslandView(&engine::GameObject::Create("Island").AddComponent<StaticIslandView>());

    // The heads-up display scales with the screen and keeps clear of notches and system bars.
    TextStyleAssetCollection::AddTo(engine::GameObject::Create("TextStyleAssetCollection"));
    engine::GameObject& hud = CreateCanvas("StatusCanvas", 10);
    hud.AddComponent<KorCanvasScaler>();
    // Stretched over the whole canvas at first. The status panel is its child, so the panel's
    // anchors follow the safe area and not the full screen.
    engine::GameObject& safeArea = CreateElement("SafeArea", hud, {0, 0}, {1, 1}).GetGameObject();
    safeArea.AddComponent<SafeAreaRect>();
    // Anchored to the top left corner. With a centred pivot the margins are 196 - 360 / 2 = 16
    // from the left and 104 - 176 / 2 = 16 from the top.
    engine::RectTransform& panelRect = CreateElement("StatusPanel", safeArea, {0, 1}, {0, 1}, {360, 176}, {196, -104});
    panelRect.GetGameObject().AddComponent<engine::Image>().SetColor(PanelBack);
    engine::GameObject& panel = panelRect.GetGameObject();
    // The labels stay without values until GameStatusView::Initialize is called, which does not
    // happen here.
    auto& status = panel.AddComponent<GameStatusView>();
    const engine::TextAnchor left = engine::TextAnchor::MiddleLeft;
    // Translated labels in the currency style; they show a new language as soon as it is chosen.
    auto statusLabel = [&](const char* name, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
        engine::Text& label = CreateLabel(name, panel, anchorMin, anchorMax, 28, left, White);
        // No key is given: GameStatusView looks for this component and puts its own formatted
        // string into it. Without it the text would be set plainly and keep its old language after
        // a switch.
        label.GetGameObject().AddComponent<LocalizedText>();
        label.GetGameObject().AddComponent<TextStyleView>(TextStyleType::Currency);
        return &label;
    };
    // Four rows of a quarter each, 44 of the panel's 176 units, from the level at the top to
    // experience at the bottom.
    status.SetLevelLabel(statusLabel("Level", {0.06f, 0.75f}, {0.94f, 1.0f}));
    status.SetCashLabel(statusLabel("Cash", {0.06f, 0.5f}, {0.94f, 0.75f}));
    status.SetGoldLabel(statusLabel("Gold", {0.06f, 0.25f}, {0.94f, 0.5f}));
    status.SetExperienceLabel(statusLabel("Experience", {0.06f, 0.0f}, {0.94f, 0.25f}));
    bootstrapper.SetGameStatusView(&status);

    engine::GameObject& popupCanvas = CreateCanvas("PopupCanvas", 100);
    auto& popups = popupCanvas.AddComponent<PopupManagerView>();
    // The popup is created under the popup canvas and must be added to the manager as well; being
    // a child alone does not register it.
    popups.AddPopup(CreateGenericPopup(popupCanvas));
    bootstrapper.SetPopupManagerView(&popups);
    bootstrapper.SetGameQuitter(&root.AddComponent<GameQuitter>());
}

}  // namespace kor
