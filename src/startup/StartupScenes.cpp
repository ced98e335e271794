#include "startup/StartupScenes.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/events/EventSystem.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/loading/QuenLoader.h"
#include "foundation/loading/GameSceneLoader.h"
#include "foundation/loading/SceneLoader.h"
#include "foundation/loading/WelcomeSceneLoader.h"
#include "foundation/loading/SplashBrightmoor.h"
#include "model/AutoSaver.h"
#include "model/GameQuitter.h"
#include "model/GameSceneRequest.h"
#include "model/ServerSyncer.h"
#include "model/SessionRestarter.h"
#include "model/WelcomeSceneRequest.h"
#include "startup/FirstBootstrapper.h"
#include "startup/GameBootstrapper.h"
#include "startup/SceneButton.h"
#include "startup/WelcomeBootstrapper.h"
#include "foundation/storage/NativeGameVersion.h"
#include "foundation/time/TimingView.h"
#include "foundation/utilities/FPSLimiter.h"
#include "islands/input/DynamicDragThresholdEventSystem.h"
#include "islands/input/MultiTouchInputModule.h"
#include "presentation/cinematic/CinematicEffect.h"
#include "islands/setup/IslandsManagerView.h"
#include "islands/roads/RoadSelectionPopup.h"
#include "islands/roads/RoadSelectionPopupRequest.h"
#include "islands/expansions/BuyExpansionPopup.h"
#include "islands/worldmap/WorldMapView.h"
#include "presentation/hud/OverlayManager.h"
#include "buildings/image/BuildingImage.h"
#include "buildings/speedup/SpeedupPopup.h"
#include "economy/properties/BuildingProperties.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlaybackEngine.h"
#include "presentation/widgets/styles/ButtonStyleAssetCollection.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/InteractableButtonComponent.h"
#include "presentation/widgets/KorCanvasScaler.h"
#include "presentation/widgets/SafeAreaRect.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/styles/TextStyleAssetCollection.h"
#include "presentation/widgets/styles/TextStyleView.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/hud/HUDRegion.h"
#include "presentation/hud/HUDRegionElement.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "hudviews/HUDScene.h"
#include "buildings/cranes/CraneCurrencyBarHUD.h"
#include "presentation/popups/LanguageItem.h"
#include "presentation/popups/ModalBackground.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/popups/PopupOpenAnimation.h"
#include "presentation/popups/SettingsPopup.h"
#include "presentation/popups/SettingsPopupRequest.h"
#include "online/auth/SocialLoginButton.h"
#include "presentation/widgets/ToggleButton.h"
#include "localization/LocalizedText.h"
#include "presentation/screens/ScreenView.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "online/WebService.h"
#include "device/Settings.h"
#include "publisher/MyGameSever.h"
#include "publisher/WelcomeView.h"
#include "startup/BuildModeServices.h"
#include "store/MoreCashGoldPopup.h"
#include "analytics/Analytics.h"
#include "analytics/NativeNotification.h"
#include "analytics/Notifier.h"

namespace kor {

namespace {

using namespace loader_scene;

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

engine::Text& CreateLabel(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                          engine::Vector2 anchorMax, int fontSize, engine::TextAnchor alignment, engine::Color color) {
    engine::RectTransform& rect = CreateElement(name, parent, anchorMin, anchorMax);
    auto& text = rect.GetGameObject().AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

engine::GameObject& CreateButton(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                                 engine::Vector2 size, engine::Color color, Callback<void()> onClick,
                                 engine::Text** label) {
    engine::RectTransform& rect = CreateElement(name, parent, anchor, anchor, size);
    auto& image = rect.GetGameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    // The engine's button gives the look of its state (highlighted, pressed, disabled), and the
    // picture turns grey while the button cannot be pressed; the scene button takes the click.
    InteractableButtonMaterial::GreyWhenDisabled(rect.GetGameObject().AddComponent<InteractableButton>(), image);
    rect.GetGameObject().AddComponent<SceneButton>(std::move(onClick));
    engine::Text& text = CreateLabel("Label", rect.GetGameObject(), {0, 0}, {1, 1}, 32,
                                     engine::TextAnchor::MiddleCenter, engine::Color{1, 1, 1});
    if (label != nullptr) *label = &text;
    return rect.GetGameObject();
}

// How the message and speed-up popups show a building, or a large sprite in the same frame, in their
// icon areas (the picture outlives neither popup: both are parts of the same view).
GenericPopupRequest::IconSettings::BuildingImageShower BuildingShower(BuildingImage& picture) {
    return [image = engine::Handle<BuildingImage>(&picture)](const GridTileProperties& properties, float maxWidth) {
        BuildingImage* shown = image.Get();
        if (const auto* building = dynamic_cast<const BuildingProperties*>(&properties); shown != nullptr && building != nullptr)
            shown->Initialize(*building, MaterialType::UIClip, maxWidth);
    };
}

GenericPopupRequest::IconSettings::SpriteImageShower SpriteShower(BuildingImage& picture) {
    return [image = engine::Handle<BuildingImage>(&picture)](const engine::Sprite* sprite, const engine::Sprite* background,
                                                             float maxWidth) {
        if (BuildingImage* shown = image.Get()) shown->Initialize(sprite, background, nullptr, MaterialType::UIClip, maxWidth);
    };
}

// An icon area: a building image with a small icon at its lower right corner, handed to `use`.
void AddIconArea(engine::GameObject& panel, engine::Vector2 anchor, engine::Vector2 size,
                 const std::function<void(engine::GameObject*, BuildingImage&, engine::Image*)>& use) {
    engine::GameObject& area = CreateElement("IconArea", panel, anchor, anchor, size).GetGameObject();
    BuildingImage& picture = BuildingImage::Create(area, "BuildingImage", {0.5f, 0.5f}, size);
    engine::RectTransform& smallRect = CreateElement("SmallIcon", area, {1, 0}, {1, 0}, {64, 64}, {-16, 16});
    auto& small = smallRect.GetGameObject().AddComponent<engine::Image>();
    small.SetRaycastTarget(false);
    use(&area, picture, &small);
}

// The message popup: a dimmed screen with a panel holding the texts, the two answer buttons and a
// close button.
GenericPopup& CreateGenericPopup(engine::GameObject& parent) {
    engine::RectTransform& rootRect = CreateElement("GenericPopup", parent, {0, 0}, {1, 1});
    auto& popup = rootRect.GetGameObject().AddComponent<GenericPopup>();
    // Taps beside the panel reach the modal background below, which closes a dismissable popup.
    engine::RectTransform& viewRect = CreateElement("View", rootRect.GetGameObject(), {0, 0}, {1, 1});
    engine::GameObject& view = viewRect.GetGameObject();
    popup.SetView(&view);

    engine::RectTransform& panelRect = CreateElement("Panel", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 400});
    engine::GameObject& panel = panelRect.GetGameObject();
    panel.AddComponent<engine::Image>().SetColor(PopupBack);
    // The icon area on the panel's left; beside it the texts start right of it.
    AddIconArea(panel, {0.17f, 0.6f}, {240, 240},
                [&popup](engine::GameObject* area, BuildingImage& picture, engine::Image* small) {
                    popup.SetIconArea(area, picture.MainImage(), picture.Background(), small);
                    popup.SetBuildingImageShower(BuildingShower(picture));
                    popup.SetSpriteImageShower(SpriteShower(picture));
                });
    popup.SetTextLeftBesideIcon(0.34f);
    popup.SetTitleLabel(&CreateLabel("Title", panel, {0.05f, 0.74f}, {0.95f, 0.95f}, 40,
                                     engine::TextAnchor::MiddleCenter, Ink));
    popup.SetSubtitleLabel(&CreateLabel("Subtitle", panel, {0.05f, 0.62f}, {0.95f, 0.74f}, 26,
                                        engine::TextAnchor::MiddleCenter, Ink));
    popup.SetBodyLabel(&CreateLabel("Body", panel, {0.06f, 0.32f}, {0.94f, 0.64f}, 30,
                                    engine::TextAnchor::MiddleCenter, Ink));
    engine::Text* greenLabel = nullptr;
    engine::GameObject& green = CreateButton("GreenButton", panel, {0.675f, 0.16f}, {220, 76}, PlayGreen,
                                             Callback<void()>::Bind(&popup, &GenericPopup::OnGreenButtonClicked),
                                             &greenLabel);
    popup.SetGreenButton({&green, greenLabel, nullptr, nullptr});
    engine::Text* redLabel = nullptr;
    engine::GameObject& red = CreateButton("RedButton", panel, {0.325f, 0.16f}, {220, 76}, CancelRed,
                                           Callback<void()>::Bind(&popup, &GenericPopup::OnRedButtonClicked),
                                           &redLabel);
    popup.SetRedButton({&red, redLabel, nullptr, nullptr});
    engine::Text* closeLabel = nullptr;
    engine::GameObject& close = CreateButton("CloseButton", panel, {1, 1}, {64, 64}, CancelRed,
                                             Callback<void()>::Bind(&popup, &GenericPopup::OnCloseClicked),
                                             &closeLabel);
    closeLabel->SetText("\u00D7");  // a sign: nothing to translate
    popup.SetCloseButton(&close);
    PopupOpenAnimation::Grow(popup, panel);
    return popup;
}

// The road editing bar and the heads-up display's roads button that opens it (bottom left).
void AddRoadsButton(engine::GameObject& hud, PopupManagerView& popups,
                    const std::function<void(engine::GameObject&, HUDRegionType)>& region) {
    RoadSelectionPopup& bar = RoadSelectionPopup::Create(popups.GetGameObject());
    popups.AddPopup(bar);
    engine::GameObject& roads = CreateButton(
        "RoadsButton", hud, {0, 0}, {120, 120}, PanelBack,
        [&popups] {
            if (kor::PopupManager* manager = popups.PopupManager())
                manager->RequestPopup(std::make_shared<RoadSelectionPopupRequest>());
        },
        nullptr);
    roads.GetComponent<engine::RectTransform>()->SetAnchoredPosition({90, 90});
    engine::RectTransform& icon = CreateElement("Icon", roads, {0.1f, 0.1f}, {0.9f, 0.9f});
    auto& image = icon.GetGameObject().AddComponent<engine::Image>();
    image.SetSprite(bar.Icon("ui/icon_roads"));
    image.SetRaycastTarget(false);
    region(roads, HUDRegionType::RoadsButton);
}

engine::Text& ButtonText(engine::GameObject& button, const char* key) {
    engine::Text& label = *button.GetComponentInChildren<engine::Text>(true);
    label.SetText(Localization::Key(key)->Translate());
    return label;
}

// A row of the language tab: the language's own name and its select button.
LanguageItem& CreateLanguageRow(engine::GameObject& container) {
    const std::size_t index = container.GetTransform().ChildCount();
    const float top = 1.0f - 0.25f * static_cast<float>(index);
    engine::RectTransform& rowRect = CreateElement("LanguageRow", container, {0, top - 0.22f}, {1, top});
    engine::GameObject& row = rowRect.GetGameObject();
    row.AddComponent<engine::Image>().SetColor({0.92f, 0.88f, 0.78f});
    auto& item = row.AddComponent<LanguageItem>();
    item.SetNameText(&CreateLabel("Name", row, {0.05f, 0}, {0.6f, 1}, 30, engine::TextAnchor::MiddleLeft, Ink));
    engine::GameObject& select = CreateButton("SelectButton", row, {0.8f, 0.5f}, {200, 64}, PlayGreen,
                                              Callback<void()>::Bind(&item, &LanguageItem::OnClicked), nullptr);
    ButtonText(select, "ok");
    item.SetButton(&select);
    return item;
}

// The social sign-in button: green while signed out (a tap signs in), blue while signed in (a tap
// asks before signing out), grey and inert while a switch is under way. The game scene's bootstrapper
// initialises it with the backend.
SocialLoginButton& CreateSocialLoginButton(engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 size) {
    engine::RectTransform& rect = CreateElement("SocialLoginButton", parent, anchor, anchor, size);
    engine::GameObject& object = rect.GetGameObject();
    auto& image = object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& label = CreateLabel("Label", object, {0, 0}, {1, 1}, 26, engine::TextAnchor::MiddleCenter, engine::Color{1, 1, 1});
    auto& shadow = label.GetGameObject().AddComponent<engine::Shadow>();
    // The player's bust, set with the game's pictures by the bootstrapper; hidden until then.
    engine::RectTransform& icon = CreateElement("Icon", object, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});
    icon.GetGameObject().AddComponent<engine::Image>().SetRaycastTarget(false);
    icon.GetGameObject().SetActive(false);
    auto& social = object.AddComponent<SocialLoginButton>();
    social.SetButton(&button, &image);
    social.SetText(&label, &shadow);
    social.SetLooks({.ImageColor = {0.25f, 0.52f, 0.80f}, .TextColor = {1, 1, 1}, .ShadowColor = {0.08f, 0.2f, 0.36f, 0.8f}},
                    {.ImageColor = PlayGreen, .TextColor = {1, 1, 1}, .ShadowColor = {0.1f, 0.3f, 0.08f, 0.8f}},
                    {.ImageColor = {0.62f, 0.64f, 0.66f}, .TextColor = {0.85f, 0.85f, 0.85f}, .ShadowColor = {0, 0, 0, 0.3f}});
    return social;
}

// The settings popup: a settings tab (three toggles, the language button, the social text, the
// version and player id, log-out and copy of the user name) and a language tab listing the languages.
SettingsPopup& CreateSettingsPopup(engine::GameObject& parent, GameBootstrapper& bootstrapper) {
    engine::RectTransform& rootRect = CreateElement("SettingsPopup", parent, {0, 0}, {1, 1});
    auto& popup = rootRect.GetGameObject().AddComponent<SettingsPopup>();
    engine::GameObject& view = CreateElement("View", rootRect.GetGameObject(), {0, 0}, {1, 1}).GetGameObject();
    popup.SetView(&view);
    engine::RectTransform& panelRect = CreateElement("Panel", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 600});
    engine::GameObject& panel = panelRect.GetGameObject();
    panel.AddComponent<engine::Image>().SetColor(PopupBack);
    popup.SetHeaderText(&CreateLabel("Header", panel, {0.1f, 0.88f}, {0.9f, 0.98f}, 40,
                                     engine::TextAnchor::MiddleCenter, Ink));
    engine::GameObject& close = CreateButton("CloseButton", panel, {1, 1}, {64, 64}, CancelRed,
                                             Callback<void()>::Bind(&popup, &SettingsPopup::OnCloseClicked), nullptr);
    close.GetComponentInChildren<engine::Text>(true)->SetText("\u00D7");  // a sign: nothing to translate

    engine::GameObject& tab = CreateElement("SettingsTab", panel, {0, 0}, {1, 0.87f}).GetGameObject();
    popup.SetSettingsTab(&tab);
    const engine::Color toggleBlue{0.25f, 0.52f, 0.80f};
    const engine::Color toggleOff{0.45f, 0.50f, 0.56f};
    const auto toggle = [&](const char* name, float y, Callback<void()> onClick) {
        engine::Text* label = nullptr;
        engine::GameObject& button = CreateButton(name, tab, {0.5f, y}, {520, 64}, toggleBlue, std::move(onClick), &label);
        label->SetFontSize(28);
        // On: white on blue; off: grey on blue.
        auto& onOff = button.AddComponent<ToggleButton>();
        onOff.SetText(&label->GetGameObject().AddComponent<LocalizedText>(), engine::Color{1, 1, 1}, toggleOff);
        return &onOff;
    };
    popup.SetToggles(toggle("MusicToggle", 0.9f, Callback<void()>::Bind(&popup, &SettingsPopup::OnMusicClicked)),
                     toggle("EffectsToggle", 0.76f, Callback<void()>::Bind(&popup, &SettingsPopup::OnEffectsClicked)),
                     toggle("NotificationsToggle", 0.62f,
                            Callback<void()>::Bind(&popup, &SettingsPopup::OnNotificationsClicked)));
    engine::Text* languageText = nullptr;
    engine::GameObject& language = CreateButton("LanguageButton", tab, {0.5f, 0.48f}, {520, 64}, PlayGreen,
                                                Callback<void()>::Bind(&popup, &SettingsPopup::OnLanguageClicked),
                                                &languageText);
    languageText->SetFontSize(28);
    popup.SetLanguageButton(&language, languageText);
    // The social sign-in: its text and, beside it, its button.
    popup.SetSocialBodyText(&CreateLabel("SocialText", tab, {0.04f, 0.3f}, {0.64f, 0.39f}, 22,
                                         engine::TextAnchor::MiddleCenter, Ink));
    CreateSocialLoginButton(tab, {0.81f, 0.345f}, {200, 48});
    // The social menu's other games and the device linking.
    engine::GameObject& otherGames = CreateButton("OtherGamesButton", tab, {0.28f, 0.225f}, {300, 52}, toggleBlue,
                                                  Callback<void()>::Bind(&popup, &SettingsPopup::OnOtherGamesClicked), nullptr);
    ButtonText(otherGames, "settings_other_games").SetFontSize(26);
    engine::GameObject& linkDevice = CreateButton("LinkDeviceButton", tab, {0.72f, 0.225f}, {300, 52}, toggleBlue,
                                                  Callback<void()>::Bind(&popup, &SettingsPopup::OnLinkDeviceClicked), nullptr);
    ButtonText(linkDevice, "settings_link_device").SetFontSize(26);
    engine::GameObject& logOut = CreateButton("LogOutButton", tab, {0.28f, 0.11f}, {300, 52}, CancelRed,
                                              Callback<void()>::Bind(&bootstrapper, &GameBootstrapper::LogOut), nullptr);
    ButtonText(logOut, "settings_log_out").SetFontSize(26);
    engine::GameObject& copy = CreateButton("CopyButton", tab, {0.72f, 0.11f}, {300, 52}, toggleBlue,
                                            Callback<void()>::Bind(&popup, &SettingsPopup::CopyText), nullptr);
    ButtonText(copy, "settings_copy_user_name").SetFontSize(26);
    // The notice after a copy covers the copy button for a moment.
    engine::RectTransform& tipRect = CreateElement("CopyTip", tab, {0.72f, 0.11f}, {0.72f, 0.11f}, {300, 52});
    auto& tipBack = tipRect.GetGameObject().AddComponent<engine::Image>();
    tipBack.SetColor({0.95f, 0.92f, 0.84f});
    tipBack.SetRaycastTarget(false);
    engine::Text& tip = CreateLabel("Label", tipRect.GetGameObject(), {0, 0}, {1, 1}, 24, engine::TextAnchor::MiddleCenter, Ink);
    tip.SetText(Localization::Key("settings_copied")->Translate());
    tip.SetRaycastTarget(false);
    tipRect.GetGameObject().SetActive(false);
    popup.SetCopyTip(&tipRect.GetGameObject());
    popup.SetGameVersionText(&CreateLabel("GameVersion", tab, {0.06f, 0.0f}, {0.5f, 0.05f}, 20,
                                          engine::TextAnchor::MiddleLeft, Ink));
    popup.SetPlayerIdLabel(&CreateLabel("PlayerId", tab, {0.5f, 0.0f}, {0.94f, 0.05f}, 20,
                                        engine::TextAnchor::MiddleRight, Ink));

    engine::GameObject& languageTab = CreateElement("LanguageTab", panel, {0.08f, 0.08f}, {0.92f, 0.85f}).GetGameObject();
    popup.SetLanguageTab(&languageTab);
    popup.SetLanguageRows(&languageTab, SettingsPopup::LanguageRowFactory(&CreateLanguageRow));
    languageTab.SetActive(false);
    PopupOpenAnimation::Grow(popup, panel);
    return popup;
}

// The more-cash-or-gold popup: the missing currency, up to two offers and a close button.
MoreCashGoldPopup& CreateMoreCashGoldPopup(engine::GameObject& parent) {
    engine::RectTransform& rootRect = CreateElement("MoreCashGoldPopup", parent, {0, 0}, {1, 1});
    auto& popup = rootRect.GetGameObject().AddComponent<MoreCashGoldPopup>();
    engine::GameObject& view = CreateElement("View", rootRect.GetGameObject(), {0, 0}, {1, 1}).GetGameObject();
    popup.SetView(&view);
    engine::GameObject& panel = CreateElement("Panel", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {640, 420}).GetGameObject();
    panel.AddComponent<engine::Image>().SetColor(PopupBack);
    popup.SetTexts(&CreateLabel("Title", panel, {0.05f, 0.78f}, {0.95f, 0.96f}, 40, engine::TextAnchor::MiddleCenter, Ink),
                   &CreateLabel("Body", panel, {0.06f, 0.5f}, {0.94f, 0.78f}, 28, engine::TextAnchor::MiddleCenter, Ink));
    for (std::size_t i = 0; i < 2; ++i) {
        const float y = i == 0 ? 0.34f : 0.14f;
        engine::Text* amount = nullptr;
        engine::GameObject& offer = CreateButton("Offer" + std::to_string(i), panel, {0.5f, y}, {420, 68}, PlayGreen,
                                                 [&popup, i] { popup.OnOfferClicked(i); }, &amount);
        amount->SetFontSize(28);
        amount->SetAlignment(engine::TextAnchor::MiddleLeft);
        engine::Text& second = CreateLabel("Amount2", offer, {0.55f, 0}, {0.95f, 1}, 28, engine::TextAnchor::MiddleRight,
                                           engine::Color{1, 1, 1});
        popup.AddOfferButton({&offer, amount, &second});
    }
    engine::Text* closeLabel = nullptr;
    CreateButton("CloseButton", panel, {1, 1}, {64, 64}, CancelRed,
                 Callback<void()>::Bind(&popup, &MoreCashGoldPopup::OnCloseClicked), &closeLabel);
    closeLabel->SetText("\u00D7");  // a sign: nothing to translate
    PopupOpenAnimation::Grow(popup, panel);
    return popup;
}

// The buy popup of a land block: a title, a line of text and one button per currency showing the
// block's price in it, and a close button.
BuyExpansionPopup& CreateBuyExpansionPopup(engine::GameObject& parent) {
    engine::RectTransform& rootRect = CreateElement("BuyExpansionPopup", parent, {0, 0}, {1, 1});
    auto& popup = rootRect.GetGameObject().AddComponent<BuyExpansionPopup>();
    engine::GameObject& view = CreateElement("View", rootRect.GetGameObject(), {0, 0}, {1, 1}).GetGameObject();
    popup.SetView(&view);
    engine::GameObject& panel = CreateElement("Panel", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {640, 400}).GetGameObject();
    panel.AddComponent<engine::Image>().SetColor(PopupBack);
    CreateLabel("Title", panel, {0.05f, 0.76f}, {0.95f, 0.95f}, 40, engine::TextAnchor::MiddleCenter, Ink)
        .GetGameObject().AddComponent<LocalizedText>("buy_expansion.title");
    CreateLabel("Body", panel, {0.06f, 0.48f}, {0.94f, 0.74f}, 28, engine::TextAnchor::MiddleCenter, Ink)
        .GetGameObject().AddComponent<LocalizedText>("buy_expansion.body");
    const auto priceButton = [&](const char* name, float x, engine::Color color, Callback<void()> onClick,
                                 CurrencyType currency) {
        engine::Text* label = nullptr;
        engine::GameObject& button = CreateButton(name, panel, {x, 0.2f}, {250, 84}, color, std::move(onClick), &label);
        label->SetAlignment(engine::TextAnchor::MiddleRight);
        label->GetComponent<engine::RectTransform>()->SetSizeDelta({-24, 0});
        engine::RectTransform& iconRect = CreateElement("Icon", button, {0, 0.5f}, {0, 0.5f}, {56, 56}, {40, 0});
        auto& icon = iconRect.GetGameObject().AddComponent<engine::Image>();
        icon.SetRaycastTarget(false);
        popup.SetPriceIcon(currency, &icon);
        return std::pair<engine::GameObject*, LocalizedText*>(&button, &label->GetGameObject().AddComponent<LocalizedText>());
    };
    const auto gold = priceButton("BuyWithGoldButton", 0.27f, PlayGreen,
                                  Callback<void()>::Bind(&popup, &BuyExpansionPopup::OnBuyWithGoldClicked), CurrencyType::Gold);
    const auto cash = priceButton("BuyWithCashButton", 0.73f, PlayGreen,
                                  Callback<void()>::Bind(&popup, &BuyExpansionPopup::OnBuyWithCashClicked), CurrencyType::Cash);
    popup.SetPriceTexts(gold.second, cash.second);
    popup.SetBuyWithGoldMaskTransform(gold.first->GetComponent<engine::RectTransform>());
    engine::Text* closeLabel = nullptr;
    CreateButton("CloseButton", panel, {1, 1}, {64, 64}, CancelRed,
                 Callback<void()>::Bind(&popup, &BuyExpansionPopup::OnCloseClicked), &closeLabel);
    closeLabel->SetText("\u00D7");  // a sign: nothing to translate
    PopupOpenAnimation::Grow(popup, panel);
    return popup;
}

// The offer to finish a timed process for gold: title, subtitle, body with the price, the timer over
// the wait (or stop) button, and the pay button with the price.
SpeedupPopup& CreateSpeedupPopup(engine::GameObject& parent) {
    engine::RectTransform& rootRect = CreateElement("SpeedupPopup", parent, {0, 0}, {1, 1});
    auto& popup = rootRect.GetGameObject().AddComponent<SpeedupPopup>();
    engine::GameObject& view = CreateElement("View", rootRect.GetGameObject(), {0, 0}, {1, 1}).GetGameObject();
    popup.SetView(&view);
    engine::GameObject& panel = CreateElement("Panel", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 420}).GetGameObject();
    panel.AddComponent<engine::Image>().SetColor(PopupBack);
    SpeedupPopup::Parts parts;
    parts.Title = &CreateLabel("Title", panel, {0.32f, 0.80f}, {0.95f, 0.96f}, 40, engine::TextAnchor::MiddleCenter, Ink);
    parts.Subtitle = &CreateLabel("Subtitle", panel, {0.32f, 0.70f}, {0.95f, 0.80f}, 26, engine::TextAnchor::MiddleCenter, Ink);
    parts.Body = &CreateLabel("Body", panel, {0.32f, 0.42f}, {0.94f, 0.68f}, 28, engine::TextAnchor::MiddleCenter, Ink);
    // The picture of what is sped up, on the panel's left, with its small icon.
    AddIconArea(panel, {0.18f, 0.62f}, {240, 240}, [&popup, &parts](engine::GameObject*, BuildingImage& picture, engine::Image* small) {
        parts.BuildingImage = picture.MainImage();
        parts.IconBackground = picture.Background();
        parts.SmallIcon = small;
        popup.SetBuildingImageShower(BuildingShower(picture));
        popup.SetSpriteImageShower(SpriteShower(picture));
    });
    engine::Text* speedupLabel = nullptr;
    CreateButton("SpeedupButton", panel, {0.7f, 0.16f}, {220, 76}, PlayGreen,
                 Callback<void()>::Bind(&popup, &SpeedupPopup::OnSpeedupClicked), &speedupLabel);
    parts.SpeedupButtonLabel = speedupLabel;
    engine::Text* cancelLabel = nullptr;
    engine::GameObject& cancel = CreateButton("CancelButton", panel, {0.4f, 0.16f}, {220, 76}, CancelRed,
                                              Callback<void()>::Bind(&popup, &SpeedupPopup::OnCancelClicked), &cancelLabel);
    parts.CancelButtonLabel = cancelLabel;
    parts.Timer = &CreateLabel("Timer", cancel, {0, 1}, {1, 1.6f}, 24, engine::TextAnchor::MiddleCenter, Ink);
    popup.SetParts(parts);
    engine::Text* closeLabel = nullptr;
    CreateButton("CloseButton", panel, {1, 1}, {64, 64}, CancelRed, Callback<void()>::Bind(&popup, &SpeedupPopup::OnCloseClicked),
                 &closeLabel);
    closeLabel->SetText("\u00D7");  // a sign: nothing to translate
    PopupOpenAnimation::Grow(popup, panel);
    return popup;
}

engine::EventSystem& CreateEventSystem(const std::string& name) {
    engine::GameObject& events = engine::GameObject::Create(name);
    auto& eventSystem = events.AddComponent<engine::EventSystem>();
    events.AddComponent<engine::StandaloneInputModule>();
    return eventSystem;
}

}  // namespace

ErrorReportServices StartupScenes::ErrorReporting() {
    static constexpr std::string_view CrashNotificationKey = "notification.crashed";
    static constexpr std::string_view CrashAnalyticsEvent = "exceptionreport";
    static constexpr int CrashNotificationDelaySeconds = 3;
    ErrorReportServices services;
    services.ReportDomain = [] { return WebService::Domain(); };
    services.NotifyCrash = [] {
        try {
            Analytics::LogEvent(CrashAnalyticsEvent);
        } catch (...) {
            // The crash notice and the quit matter more than the analytics event.
        }
        NativeNotification notification;
        notification.Title = std::string(NativeGameVersion::GameTitle);
        notification.BadgeCount = 0;
        notification.Seconds = CrashNotificationDelaySeconds;
        notification.Description = Localization::Key(std::string(CrashNotificationKey))->Translate();
        notification.Sound = false;
        notification.Id = 0;
        Notifier::ScheduleNotification(notification);
    };
    return services;
}

void StartupScenes::ConnectServices() {
    Settings::SetLanguageListener(
        [](std::string_view cultureIdentifier) { MyGameSever::Instance().SetLanguageOfCulture(cultureIdentifier); });
    ScreenView::SetReporter([](std::string_view screenName) { Analytics::SetScreenView(screenName); });
}

void StartupScenes::Register(engine::HttpClient* httpClient) {
    ConnectServices();
    engine::SceneManager::Register(std::string(FirstSceneName),
                                   [httpClient](engine::Scene) { BuildFirstScene(httpClient); });
    engine::SceneManager::Register(std::string(WelcomeSceneRequest::WelcomeSceneName),
                                   [](engine::Scene) { BuildWelcomeScene(); });
    engine::SceneManager::Register(std::string(GameSceneRequest::GameSceneName), [](engine::Scene) { BuildGameScene(); });
    SplashBrightmoor::RegisterScene();
    QuenLoader::RegisterScene();
}

void StartupScenes::BuildFirstScene(engine::HttpClient* httpClient) {
    engine::GameObject& object = engine::GameObject::Create("FirstBootstrapper");
    auto& bootstrapper = object.AddComponent<FirstBootstrapper>(httpClient);
    // The reporter moves to the scene that is never unloaded when it wakes.
    engine::GameObject& reporterObject = engine::GameObject::Create("ExceptionReporter");
    bootstrapper.SetExceptionReporter(&reporterObject.AddComponent<ExceptionReporter>(httpClient, ErrorReporting()));
    // The player of effects and music lives for the whole run, so the music plays on across scenes;
    // each scene's audio manager applies the player's settings to it. A session restart comes back
    // here with the player still alive.
    if (!AudioPlaybackEngine::IsAvailable()) AudioPlaybackEngine::Create();
    // The game runs at the limited frame rate unless something that animates asks for more; the
    // limiter survives every scene change (a restart finds it still there).
    if (!FPSLimiter::IsAvailable()) engine::GameObject::Create("FPSLimiter").AddComponent<FPSLimiter>();
}

void StartupScenes::BuildWelcomeScene() {
    engine::GameObject& root = engine::GameObject::Create("WelcomeBootstrapper");
    auto& bootstrapper = root.AddComponent<WelcomeBootstrapper>();
    // Switches the welcome scene's input off once play hands its request to the loader.
    auto& sceneLoader = root.AddComponent<WelcomeSceneLoader>();
    bootstrapper.SetSceneLoader(&sceneLoader);
    bootstrapper.SetSessionRestarter(&root.AddComponent<SessionRestarter>());
    bootstrapper.SetAutoSaver(&root.AddComponent<AutoSaver>());
    // Scene singletons sit on objects of their own (a second instance destroys its whole object).
    bootstrapper.SetAudioManager(&engine::GameObject::Create("AudioManager").AddComponent<AudioManager>());

    sceneLoader.SetEventSystem(&CreateEventSystem("WelcomeEventSystem"));

    engine::GameObject& canvas = CreateCanvas("WelcomeCanvas", 0);
    CreateImage("Sky", canvas, {0, 0.4f}, {1, 1}, Sky).SetRaycastTarget(false);
    CreateImage("Sea", canvas, {0, 0}, {1, 0.4f}, Sea).SetRaycastTarget(false);
    CreateImage("Beach", canvas, {0.3f, 0.34f}, {0.7f, 0.42f}, Sand).SetRaycastTarget(false);
    CreateImage("Hill", canvas, {0.38f, 0.42f}, {0.62f, 0.5f}, Grass).SetRaycastTarget(false);
    engine::Text& title = CreateLabel("Title", canvas, {0.05f, 0.6f}, {0.95f, 0.85f}, 64,
                                      engine::TextAnchor::MiddleCenter, White);
    title.SetText(std::string(NativeGameVersion::GameTitle));

    auto& view = canvas.AddComponent<WelcomeView>();
    bootstrapper.SetWelcomeView(&view);

    // Brought in by the view's intro.
    engine::RectTransform& hudRect = CreateElement("HudRoot", canvas, {0, 0}, {1, 1});
    engine::GameObject& hud = hudRect.GetGameObject();
    view.SetHudRoot(&hud);

    engine::RectTransform& playRect = CreateElement("PlayButton", hud, {0.5f, 0.2f}, {0.5f, 0.2f}, {280, 96});
    playRect.GetGameObject().AddComponent<engine::Image>().SetColor(PlayGreen);
    playRect.GetGameObject().AddComponent<engine::Button>();
    playRect.GetGameObject().AddComponent<SceneButton>(Callback<void()>::Bind(&view, &WelcomeView::OnPlayClick));
    engine::Text& playLabel = CreateLabel("Label", playRect.GetGameObject(), {0, 0}, {1, 1}, 44,
                                          engine::TextAnchor::MiddleCenter, White);
    playLabel.GetGameObject().AddComponent<LocalizedText>("play");

    engine::RectTransform& infoRect = CreateElement("InfoBox", hud, {1, 0}, {1, 0}, {360, 64}, {-196, 48});
    infoRect.GetGameObject().AddComponent<engine::Image>().SetColor(PanelBack);
    view.SetPlayerIdLabel(&CreateLabel("PlayerId", infoRect.GetGameObject(), {0.04f, 0.5f}, {0.96f, 1}, 20,
                                       engine::TextAnchor::MiddleCenter, White));
    view.SetVersionLabel(&CreateLabel("Version", infoRect.GetGameObject(), {0.04f, 0}, {0.96f, 0.5f}, 20,
                                      engine::TextAnchor::MiddleCenter, White));
    hud.SetActive(false);

    // A tap anywhere else skips the intro.
    engine::RectTransform& skipRect = CreateElement("SkipArea", canvas, {0, 0}, {1, 0.1f});
    skipRect.GetGameObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
    skipRect.GetGameObject().AddComponent<SceneButton>(
        Callback<void()>::Bind(&view, &WelcomeView::OnSkipAnimationClicked));
}

void StartupScenes::BuildGameScene() {
    engine::GameObject& root = engine::GameObject::Create("GameBootstrapper");
    auto& bootstrapper = root.AddComponent<GameBootstrapper>();
    // Switches the game scene's input off when a switch starts. Until the islands and the world map
    // bring their own input, the scene's event system is what takes the player's taps.
    auto& sceneLoader = root.AddComponent<GameSceneLoader>();
    bootstrapper.SetSceneLoader(&sceneLoader);
    bootstrapper.SetSessionRestarter(&root.AddComponent<SessionRestarter>());
    bootstrapper.SetServerSyncer(&root.AddComponent<ServerSyncer>());
    bootstrapper.SetAutoSaver(&root.AddComponent<AutoSaver>());
    bootstrapper.SetAudioManager(&engine::GameObject::Create("AudioManager").AddComponent<AudioManager>());
    bootstrapper.SetTimingView(&engine::GameObject::Create("TimingView").AddComponent<TimingView>());
    CurrencySpriteAssetCollection::AddTo(engine::GameObject::Create("CurrencySpriteAssetCollection"));
    UISpriteAssetCollection::AddTo(engine::GameObject::Create("UISpriteAssetCollection"));
    // The particle effects by type: the plings' coin fountains, scenery dust, reward bursts.
    ParticlesAssetCollection::AddTo(engine::GameObject::Create("ParticlesAssetCollection"));
    // The buttons' named looks (sprite and label style) for the scene's button style views.
    ButtonStyleAssetCollection::AddTo(engine::GameObject::Create("ButtonStyleAssetCollection"));
    // The shared materials (greyed buttons and buildings, the pulse of tiles) the scene draws with.
    MaterialAssetCollection::AddTo(engine::GameObject::Create("MaterialAssetCollection"));

    // The island's event system: its drag threshold follows the screen's density, and dragging
    // fingers (or the mouse) make the pinch that pans and zooms the island.
    engine::GameObject& events = engine::GameObject::Create("GameEventSystem");
    auto& eventSystem = events.AddComponent<DynamicDragThresholdEventSystem>();
    events.AddComponent<MultiTouchInputModule>();
    sceneLoader.AddInput([input = engine::Handle<engine::EventSystem>(&eventSystem)] { return input.Get(); });

    // The player's island, drawn by its own camera below the interface canvases, loaded behind a
    // cover that fades in and out over the island change; the overlays over the island (prices
    // of the land that can be bought) lie below the status panel.
    bootstrapper.SetIslandView(&engine::GameObject::Create("Islands").AddComponent<IslandsManagerView>());
    bootstrapper.SetOverlayManager(&CreateCanvas("OverlayCanvas", 5).AddComponent<OverlayManager>());
    // The cinematic effect that covers island changes: a layer over everything, its picture scaling
    // while it fades.
    engine::GameObject& cinematicCanvas = CreateCanvas("CinematicCanvas", 90);
    auto& cinematicLayer = cinematicCanvas.AddComponent<engine::CanvasGroup>();
    engine::Image& cinematicPicture =
        CreateImage("CinematicBackground", cinematicCanvas, {0, 0}, {1, 1}, engine::Color{0.05f, 0.12f, 0.2f, 1});
    auto& cinematic = cinematicCanvas.AddComponent<CinematicEffect>();
    cinematic.SetCanvasGroup(&cinematicLayer);
    cinematic.SetBackground(&cinematicPicture.GetTransform());

    // The heads-up display scales with the screen and keeps clear of notches and system bars.
    TextStyleAssetCollection::AddTo(engine::GameObject::Create("TextStyleAssetCollection"));
    engine::GameObject& hud = CreateCanvas("StatusCanvas", 10);
    hud.AddComponent<KorCanvasScaler>();
    engine::GameObject& safeArea = CreateElement("SafeArea", hud, {0, 0}, {1, 1}).GetGameObject();
    safeArea.AddComponent<SafeAreaRect>();
    // The heads-up display: level, balances and city bars in their regions, and the flying
    // currencies over them.
    auto& regions = hud.AddComponent<HUDRegionUpdater>();
    // The quests, minigames, leaderboards and friends buttons stand once their features are built:
    // none of them is yet.
    const HUDScene::Built heads = HUDScene::Build(safeArea, hud, regions, HUDScene::FeatureButtons{});
    HUDScene::AddPlingTemplates();
    bootstrapper.SetHud(heads.View, heads.Animator);
    bootstrapper.SetHudController(heads.Controller, heads.VisitingView);
    // The crane counter beside the city bars, hidden and shown with the balances.
    bootstrapper.SetCraneBar(&CraneCurrencyBarHUD::Create(safeArea, *heads.CurrencyBarsRegion));
    const auto region = [&regions](engine::GameObject& object, HUDRegionType type) {
        auto& hudRegion = object.AddComponent<HUDRegion>();
        hudRegion.SetHudRegion(type);
        hudRegion.AddElement(object.AddComponent<HUDRegionElement>());
        regions.AddRegion(hudRegion);
    };

    engine::GameObject& popupCanvas = CreateCanvas("PopupCanvas", 100);
    auto& popups = popupCanvas.AddComponent<PopupManagerView>();
    // The dimmed layer under the top modal popup: it blocks taps on what lies below and hands its
    // own to that popup.
    engine::RectTransform& backgroundRect = CreateElement("ModalBackground", popupCanvas, {0, 0}, {1, 1});
    auto& background = backgroundRect.GetGameObject().AddComponent<ModalBackground>();
    auto& dim = backgroundRect.GetGameObject().AddComponent<engine::Image>();
    dim.SetColor(Dim);
    auto& fade = backgroundRect.GetGameObject().AddComponent<tweening::ImageAlphaTweenerTrack>();
    fade.SetTrackComponent(&dim);
    fade.SetFrom(0.0f);
    fade.SetTarget(Dim.a);
    fade.SetDuration(0.2f);
    auto& fadeTweener = backgroundRect.GetGameObject().AddComponent<tweening::Tweener>();
    fadeTweener.AddTrack(fade);
    background.SetShowTweener(&fadeTweener);
    backgroundRect.GetGameObject().AddComponent<SceneButton>(
        Callback<void()>::Bind(&background, &ModalBackground::OnBackgroundClicked));
    popups.SetModalBackground(&background);
    popups.SetSaveUploadRequest([] { MyGameSever::Instance().ShangChuanCunDang(); });
    popups.SetHudRegionUpdater(&regions);
    popups.AddPopup(CreateGenericPopup(popupCanvas));
    MoreCashGoldPopup& moreCashGold = CreateMoreCashGoldPopup(popupCanvas);
    popups.AddPopup(moreCashGold);
    bootstrapper.SetMoreCashGoldPopup(&moreCashGold);
    BuyExpansionPopup& buyExpansion = CreateBuyExpansionPopup(popupCanvas);
    popups.AddPopup(buyExpansion);
    bootstrapper.SetBuyExpansionPopup(&buyExpansion);
    SpeedupPopup& speedup = CreateSpeedupPopup(popupCanvas);
    popups.AddPopup(speedup);
    bootstrapper.SetSpeedupPopup(&speedup);
    SettingsPopup& settings = CreateSettingsPopup(popupCanvas, bootstrapper);
    popups.AddPopup(settings);
    bootstrapper.SetSettingsPopup(&settings);
    // The shop, building, build confirmation and warehouse popups with their buttons.
    bootstrapper.SetBuildMode(&BuildModeServices::Create(popupCanvas, safeArea, popups, &regions));

    // The settings button, top right.
    engine::GameObject& settingsButton = CreateButton(
        "SettingsButton", safeArea, {1, 1}, {180, 72}, PanelBack,
        [&popups] {
            if (kor::PopupManager* manager = popups.PopupManager()) manager->RequestPopup(std::make_shared<SettingsPopupRequest>());
        },
        nullptr);
    settingsButton.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-110, -56});
    ButtonText(settingsButton, "settings_title").SetFontSize(28);
    region(settingsButton, HUDRegionType::SettingsButton);
    AddRoadsButton(safeArea, popups, region);

    // The world map over the game scene and the island's button that shows it, below the settings
    // button.
    auto& worldMap = engine::GameObject::Create("WorldMap").AddComponent<WorldMapView>();
    engine::GameObject& mapButton = CreateButton(
        "MapButton", safeArea, {1, 1}, {180, 72}, PanelBack, [&bootstrapper] { bootstrapper.ShowWorldMap(); }, nullptr);
    mapButton.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-110, -140});
    ButtonText(mapButton, "worldmap_button").SetFontSize(28);
    region(mapButton, HUDRegionType::MapButton);
    bootstrapper.SetWorldMapView(&worldMap, &mapButton);
    bootstrapper.SetPopupManagerView(&popups);
    bootstrapper.SetGameQuitter(&root.AddComponent<GameQuitter>());
}

}  // namespace kor
