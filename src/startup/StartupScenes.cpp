#include "startup/StartupScenes.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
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
#include "events/LevelUpPopup.h"
#include "events/rewards/ReceiveRewardPopup.h"
#include "events/rewards/SpawnedRewardParticles.h"
#include "events/wheel/WheelOfFortunePopup.h"
#include "events/chests/TreasureChestPopup.h"
#include "economy/properties/BuildingProperties.h"
#include "events/daily/DailyRewardPopup.h"
#include "events/daily/DailyRewardsCollectPopup.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlaybackEngine.h"
#include "presentation/widgets/styles/ButtonStyleAssetCollection.h"
#include "presentation/widgets/KorCanvasScaler.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Mirror.h"
#include "presentation/widgets/kit/HudRegion.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "quests/tutorial/views/TutorialManagerView.h"
#include "quests/tutorial/views/initial/BuildRoadTutorialView.h"
#include "quests/tutorial/views/initial/StartTutorialView.h"
#include "hudviews/tutorial/TreasureChestTutorialView.h"
#include "hudviews/HUDSaleButtons.h"
#include "hudviews/tutorial/BuildCommercialTutorialView.h"
#include "hudviews/tutorial/BuildCommunityTutorialView.h"
#include "hudviews/tutorial/BuildResidentialTutorialView.h"
#include "quests/views/QuestPopup.h"
#include "events/fishing/FishingMinigamePopup.h"
#include "events/offers/CraneOfferPopup.h"
#include "events/offers/FlyingStartDealPopup.h"
#include "events/offers/KeyDealsPopup.h"
#include "events/offers/OneTimeOfferPopup.h"
#include "events/fishing/SpecialQuestPopup.h"
#include "presentation/widgets/kit/Sizes.h"
#include "presentation/widgets/SafeAreaRect.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/styles/TextStyleAssetCollection.h"
#include "presentation/widgets/styles/TextStyleView.h"
#include "presentation/popups/GenericPopup.h"
#include "online/cloud/CloudStorageConflictPopup.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "hudviews/HUDMapButton.h"
#include "islands/tiles/SurfaceSpriteAssetCollection.h"
#include "islands/worldmap/IslandOverlays.h"
#include "presentation/widgets/kit/Badge.h"
#include "hudviews/HUDScene.h"
#include "buildings/cranes/CraneCurrencyBarHUD.h"
#include "presentation/popups/LanguageItem.h"
#include "presentation/popups/ModalBackground.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/popups/SettingsPopup.h"
#include "online/promo/CrossSellingController.h"
#include "online/leaderboards/LeaderboardsPopup.h"
#include "online/promo/PromoPopup.h"
#include "presentation/popups/SettingsPopupRequest.h"
#include "online/auth/GSLoginPopup.h"
#include "online/social/BWPMenuPopup.h"
#include "startup/SocialMenuScene.h"
#include "online/auth/GSRegisterPopup.h"
#include "online/auth/SocialLoginButton.h"
#include "online/devicelink/LinkConfirmPopup.h"
#include "online/devicelink/LinkDevicePopup.h"
#include "online/devicelink/LinkGetCodePopup.h"
#include "online/devicelink/LinkUseCodePopup.h"
#include "presentation/widgets/ToggleButton.h"
#include "presentation/screens/ScreenView.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "online/web/WebService.h"
#include "device/Settings.h"
#include "publisher/MyGameSever.h"
#include "publisher/WelcomeView.h"
#include "engine/ui/InputField.h"
#include "presentation/widgets/kit/TextField.h"
#include "presentation/widgets/InteractableButton.h"
#include "startup/BuildModeServices.h"
#include "store/MoreCashGoldPopup.h"
#include "analytics/Analytics.h"
#include "analytics/NativeNotification.h"
#include "analytics/Notifier.h"

namespace kor {

namespace {

using kit::Palette;
using loader_scene::CreateCanvas;

// A button of the game scene's popups, its label in the message popups' larger size unless told.
kit::Button PopupButton(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                        engine::Vector2 size, engine::Color color, std::function<void()> onClick,
                        int fontSize = kit::Sizes::LargeButtonFont, const char* key = nullptr) {
    return kit::Button::Create(name, parent, anchor, size, color, std::move(onClick),
                               {.fontSize = fontSize, .key = key});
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
    engine::GameObject& area = kit::Element::At("IconArea", panel, anchor, size).GetGameObject();
    BuildingImage& picture = BuildingImage::Create(area, "BuildingImage", {0.5f, 0.5f}, size);
    engine::Image& small = kit::Icon::Create("SmallIcon", area, {1, 0}, {1, 0}, {64, 64}, {-16, 16});
    use(&area, picture, &small);
}

// The message popup: a dimmed screen with a panel holding the texts, the two answer buttons and a
// close button.
GenericPopup& CreateGenericPopup(engine::GameObject& parent) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<GenericPopup>("GenericPopup", parent, {800, 400}, shell);
    engine::GameObject& panel = *shell.Panel;
    // The icon area on the panel's left; beside it the texts start right of it.
    AddIconArea(panel, {0.17f, 0.6f}, {240, 240},
                [&popup](engine::GameObject* area, BuildingImage& picture, engine::Image* small) {
                    popup.SetIconArea(area, picture.MainImage(), picture.Background(), small);
                    popup.SetBuildingImageShower(BuildingShower(picture));
                    popup.SetSpriteImageShower(SpriteShower(picture));
                });
    popup.SetTextLeftBesideIcon(0.34f);
    popup.SetTitleLabel(&kit::Label::Title("Title", panel, {0.05f, 0.74f}, {0.95f, 0.95f}));
    if (engine::Transform* ribbon = panel.GetTransform().Find("TitleRibbon"))
        popup.SetTitleRibbon(ribbon->GetGameObject().GetComponent<engine::RectTransform>());
    popup.SetSubtitleLabel(
        &kit::Label::Plain("Subtitle", panel, {0.05f, 0.62f}, {0.95f, 0.74f}, kit::Sizes::SubtitleFont));
    // The body is a paragraph: it wraps at its size before it shrinks.
    engine::Text& body = kit::Label::Plain("Body", panel, {0.06f, 0.32f}, {0.94f, 0.64f}, 30);
    body.SetFit({body.Fit().MinFontSize, body.Fit().MaxLines, true});
    popup.SetBodyLabel(&body);
    const kit::Button green = PopupButton("GreenButton", panel, {0.675f, 0.16f}, {220, 76}, Palette::Green,
                                          Callback<void()>::Bind(&popup, &GenericPopup::OnGreenButtonClicked));
    popup.SetGreenButton({green.Object, green.Label, nullptr, nullptr});
    const kit::Button red = PopupButton("RedButton", panel, {0.325f, 0.16f}, {220, 76}, Palette::Red,
                                        Callback<void()>::Bind(&popup, &GenericPopup::OnRedButtonClicked));
    popup.SetRedButton({red.Object, red.Label, nullptr, nullptr});
    popup.SetCloseButton(
        kit::CloseButton::Create(panel, Callback<void()>::Bind(&popup, &GenericPopup::OnCloseClicked)).Object);
    return popup;
}

// The road editing bar and the heads-up display's roads button that opens it (bottom left).
engine::RectTransform& AddRoadsButton(engine::GameObject& hud, PopupManagerView& popups, HUDRegionUpdater& regions) {
    RoadSelectionPopup& bar = RoadSelectionPopup::Create(popups.GetGameObject());
    popups.AddPopup(bar);
    const kit::Button roads =
        kit::Button::Create("RoadsButton", hud, {0, 0}, {120, 120}, Palette::HudCapsule,
                            [&popups] {
                                if (kor::PopupManager* manager = popups.PopupManager())
                                    manager->RequestPopup(std::make_shared<RoadSelectionPopupRequest>());
                            },
                            {.fontSize = kit::Sizes::LargeButtonFont, .anchoredPosition = {90, 90}});
    kit::Icon::Create("Icon", *roads.Object, {0.1f, 0.1f}, {0.9f, 0.9f}).SetSprite(bar.Icon("ui/icon_roads"));
    kit::HudRegion::Own(*roads.Object, HUDRegionType::RoadsButton, regions);
    return *roads.Object->GetComponent<engine::RectTransform>();
}

// The views of the initial tutorials, under the tutorial layer: they point at the shop button, into
// the shop and at the roads button.
void AddInitialTutorialViews(TutorialManagerView& tutorials, engine::RectTransform* shopButton,
                             engine::RectTransform& roadsButton) {
    engine::Transform& parent = tutorials.GetTransform();
    tutorials.SetView(TutorialType::Start,
                      &engine::GameObject::Create("StartTutorialView", parent).AddComponent<StartTutorialView>());
    auto& road = engine::GameObject::Create("BuildRoadTutorialView", parent).AddComponent<BuildRoadTutorialView>();
    road.SetRoadsButton(&roadsButton);
    tutorials.SetView(TutorialType::BuildRoad, &road);
    const auto building = [&](TutorialType type, BuildingTutorialView& view) {
        view.SetShopButton(shopButton);
        tutorials.SetView(type, &view);
    };
    building(TutorialType::BuildResidential, engine::GameObject::Create("BuildResidentialTutorialView", parent)
                                                 .AddComponent<BuildResidentialTutorialView>());
    building(TutorialType::BuildCommercial, engine::GameObject::Create("BuildCommercialTutorialView", parent)
                                                .AddComponent<BuildCommercialTutorialView>());
    building(TutorialType::BuildCommunity, engine::GameObject::Create("BuildCommunityTutorialView", parent)
                                               .AddComponent<BuildCommunityTutorialView>());
    // The treasure-chest tutorial leads through the shop as well, to its chests tab.
    auto& chest = engine::GameObject::Create("TreasureChestTutorialView", parent).AddComponent<TreasureChestTutorialView>();
    chest.SetShopButton(shopButton);
    tutorials.SetView(TutorialType::TreasureChest, &chest);
}

// A row of the language tab: the language's own name and its select button.
LanguageItem& CreateLanguageRow(engine::GameObject& container) {
    const std::size_t index = container.GetTransform().ChildCount();
    const float top = 1.0f - 0.25f * static_cast<float>(index);
    engine::GameObject& row =
        kit::Element::Filled("LanguageRow", container, {0, top - 0.22f}, {1, top}, Palette::RowBack).GetGameObject();
    auto& item = row.AddComponent<LanguageItem>();
    item.SetNameText(&kit::Label::Plain("Name", row, {0.05f, 0}, {0.6f, 1}, 30, engine::TextAnchor::MiddleLeft));
    item.SetButton(PopupButton("SelectButton", row, {0.8f, 0.5f}, {200, 64}, Palette::Green,
                               Callback<void()>::Bind(&item, &LanguageItem::OnClicked), kit::Sizes::LargeButtonFont,
                               "ok")
                       .Object);
    return item;
}

// The social sign-in button: green while signed out (a tap signs in), blue while signed in (a tap
// asks before signing out), grey and inert while a switch is under way. The game scene's bootstrapper
// initialises it with the backend.
SocialLoginButton& CreateSocialLoginButton(engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 size) {
    // Its looks are the social button's own: no greyscale while it waits.
    const kit::Button parts = kit::Button::Create("SocialLoginButton", parent, anchor, size, Palette::White, {},
                                                  {.fontSize = 26, .greyWhenDisabled = false});
    auto& shadow = parts.Label->GetGameObject().AddComponent<engine::Shadow>();
    // The player's bust, set with the game's pictures by the bootstrapper; hidden until then.
    kit::Icon::At("Icon", *parts.Object, {0.5f, 0.5f}, {40, 40}, nullptr).GetGameObject().SetActive(false);
    auto& social = parts.Object->AddComponent<SocialLoginButton>();
    social.SetButton(parts.Control, parts.Face);
    social.SetText(parts.Label, &shadow);
    social.SetLooks({.ImageColor = Palette::Blue, .TextColor = Palette::White, .ShadowColor = Palette::BlueShadow},
                    {.ImageColor = Palette::Green, .TextColor = Palette::White, .ShadowColor = Palette::GreenShadow},
                    {.ImageColor = Palette::Busy, .TextColor = Palette::BusyText, .ShadowColor = Palette::BusyShadow});
    return social;
}

// The settings popup: a settings tab (three toggles, the language button, the social text, the
// version and player id, log-out and copy of the user name) and a language tab listing the languages.
SettingsPopup& CreateSettingsPopup(engine::GameObject& parent, GameBootstrapper& bootstrapper) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<SettingsPopup>("SettingsPopup", parent, {760, 600}, shell);
    engine::GameObject& panel = *shell.Panel;
    popup.SetHeaderText(&kit::Label::Title("Header", panel, {0.1f, 0.88f}, {0.9f, 0.98f}));
    kit::CloseButton::Create(panel, Callback<void()>::Bind(&popup, &SettingsPopup::OnCloseClicked));

    engine::GameObject& tab = kit::Element::Create("SettingsTab", panel, {0, 0}, {1, 0.87f}).GetGameObject();
    popup.SetSettingsTab(&tab);
    const auto toggle = [&](const char* name, float y, Callback<void()> onClick) {
        const kit::Button button = PopupButton(name, tab, {0.5f, y}, {520, 64}, Palette::Blue, std::move(onClick), 28);
        // On: white on blue; off: grey on blue.
        auto& onOff = button.Object->AddComponent<ToggleButton>();
        onOff.SetText(&button.Label->GetGameObject().AddComponent<LocalizedText>(), Palette::White,
                      Palette::ToggleOffText);
        return &onOff;
    };
    popup.SetToggles(toggle("MusicToggle", 0.9f, Callback<void()>::Bind(&popup, &SettingsPopup::OnMusicClicked)),
                     toggle("EffectsToggle", 0.76f, Callback<void()>::Bind(&popup, &SettingsPopup::OnEffectsClicked)),
                     toggle("NotificationsToggle", 0.62f,
                            Callback<void()>::Bind(&popup, &SettingsPopup::OnNotificationsClicked)));
    const kit::Button language = PopupButton("LanguageButton", tab, {0.5f, 0.48f}, {520, 64}, Palette::Green,
                                             Callback<void()>::Bind(&popup, &SettingsPopup::OnLanguageClicked), 28);
    popup.SetLanguageButton(language.Object, language.Label);
    // The social sign-in: its text and, beside it, its button.
    popup.SetSocialBodyText(&kit::Label::Plain("SocialText", tab, {0.04f, 0.3f}, {0.64f, 0.39f}, 22));
    CreateSocialLoginButton(tab, {0.81f, 0.345f}, {200, 48});
    // The log-out and the copy of the user name, and over them the maker's other games (shown while
    // the social menu has that tab) and the device linking (shown while the backend can sign in).
    const auto action = [&](const char* name, engine::Vector2 anchor, engine::Color color, Callback<void()> onClick,
                            const char* key) {
        return PopupButton(name, tab, anchor, {300, 52}, color, std::move(onClick), 26, key).Object;
    };
    popup.SetOtherGamesButton(action("OtherGamesButton", {0.28f, 0.225f}, Palette::Blue,
                                     Callback<void()>::Bind(&popup, &SettingsPopup::OnOtherGamesClicked),
                                     "settings_other_games"));
    popup.SetLinkDeviceButton(action("LinkDeviceButton", {0.72f, 0.225f}, Palette::Green,
                                     Callback<void()>::Bind(&popup, &SettingsPopup::OnLinkDeviceClicked), "link_device"));
    action("LogOutButton", {0.28f, 0.11f}, Palette::Red,
           Callback<void()>::Bind(&bootstrapper, &GameBootstrapper::LogOut), "settings_log_out");
    action("CopyButton", {0.72f, 0.11f}, Palette::Blue, Callback<void()>::Bind(&popup, &SettingsPopup::CopyText),
           "settings_copy_user_name");
    // The notice after a copy covers the copy button for a moment.
    engine::Image& tipBack =
        kit::Element::Filled("CopyTip", tab, {0.72f, 0.11f}, {0.72f, 0.11f}, Palette::TipBack, {300, 52});
    tipBack.SetRaycastTarget(false);
    engine::GameObject& tipObject = tipBack.GetGameObject();
    kit::Label::Plain("Label", tipObject, {0, 0}, {1, 1}, 24)
        .SetText(Localization::Key("settings_copied")->Translate());
    tipObject.SetActive(false);
    popup.SetCopyTip(&tipObject);
    popup.SetGameVersionText(
        &kit::Label::Plain("GameVersion", tab, {0.06f, 0.0f}, {0.5f, 0.05f}, 20, engine::TextAnchor::MiddleLeft));
    popup.SetPlayerIdLabel(
        &kit::Label::Plain("PlayerId", tab, {0.5f, 0.0f}, {0.94f, 0.05f}, 20, engine::TextAnchor::MiddleRight));

    engine::GameObject& languageTab =
        kit::Element::Create("LanguageTab", panel, {0.08f, 0.08f}, {0.92f, 0.85f}).GetGameObject();
    popup.SetLanguageTab(&languageTab);
    popup.SetLanguageRows(&languageTab, SettingsPopup::LanguageRowFactory(&CreateLanguageRow));
    languageTab.SetActive(false);
    return popup;
}

// One offer of the more-cash-or-gold popup, in the place of the index: a green button with the
// first amount and its icon, and (for cash plus gold) the gold amount and its icon after it.
BuyMoreCurrencyButton& CreateBuyMoreCurrencyButton(engine::GameObject& container, std::size_t index) {
    const float y = 0.84f - 0.34f * static_cast<float>(index);
    kit::Button offer =
        PopupButton("Offer" + std::to_string(index), container, {0.5f, y}, {500, 70}, Palette::Green, {}, 28);
    auto& button = offer.Object->AddComponent<BuyMoreCurrencyButton>();
    offer.Control->OnClick().AddListener([handle = engine::Handle<BuyMoreCurrencyButton>(&button)] {
        if (BuyMoreCurrencyButton* target = handle.Get()) target->OnButtonClicked();
    });
    offer.Label->SetAlignment(engine::TextAnchor::MiddleRight);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&offer.Label->GetTransform())) {
        rect->SetAnchorMin({0.03f, 0});
        rect->SetAnchorMax({0.56f, 1});
    }
    LocalizedText& amount1 = kit::Label::Localize(*offer.Label);
    engine::Image& icon1 = kit::Icon::At("Icon1", *offer.Object, {0.62f, 0.5f}, {40, 40}, nullptr);
    engine::Text& second = kit::Label::Plain("Amount2", *offer.Object, {0.66f, 0}, {0.88f, 1}, 28,
                                             engine::TextAnchor::MiddleRight, Palette::White);
    engine::Image& icon2 = kit::Icon::At("Icon2", *offer.Object, {0.93f, 0.5f}, {40, 40}, nullptr);
    button.SetParts(&amount1, &icon1, &kit::Label::Localize(second), &icon2);
    return button;
}

// The more-cash-or-gold popup: the missing currency, its offers (a store pack first), the way to the
// shop's gold or cash packs when the spend allows it, and a close button.
MoreCashGoldPopup& CreateMoreCashGoldPopup(engine::GameObject& parent) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<MoreCashGoldPopup>("MoreCashGoldPopup", parent, {640, 500}, shell);
    engine::GameObject& panel = *shell.Panel;
    popup.SetTexts(&kit::Label::Title("Title", panel, {0.05f, 0.84f}, {0.95f, 0.97f}),
                   &kit::Label::Plain("Body", panel, {0.06f, 0.66f}, {0.94f, 0.83f}, 28));
    engine::GameObject& offers = kit::Element::Create("Offers", panel, {0.05f, 0.17f}, {0.95f, 0.64f}).GetGameObject();
    popup.SetButtons(&offers, MoreCashGoldPopup::ButtonFactory(&CreateBuyMoreCurrencyButton));
    const kit::Button bank = kit::Button::Create(
        "BankButton", panel, {0.5f, 0.08f}, {300, 60}, Palette::Blue,
        [handle = engine::Handle<MoreCashGoldPopup>(&popup)] {
            if (MoreCashGoldPopup* p = handle.Get()) p->OnGoToBankClicked();
        },
        {.fontSize = 28, .key = "shop_title", .localized = true});
    popup.SetBankButton(bank.Object);
    bank.Object->SetActive(false);
    // The packs' prices read in the publisher's language.
    popup.SetLanguageCode([] { return MyGameSever::Instance().Lang; });
    kit::CloseButton::Create(panel, Callback<void()>::Bind(&popup, &MoreCashGoldPopup::OnCloseClicked));
    return popup;
}

// The buy popup of a land block: a title, a line of text and one button per currency showing the
// block's price in it, and a close button.
BuyExpansionPopup& CreateBuyExpansionPopup(engine::GameObject& parent) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<BuyExpansionPopup>("BuyExpansionPopup", parent, {640, 400}, shell);
    engine::GameObject& panel = *shell.Panel;
    kit::Label::Title("Title", panel, {0.05f, 0.76f}, {0.95f, 0.95f})
        .GetGameObject()
        .AddComponent<LocalizedText>("buy_expansion.title");
    kit::Label::Plain("Body", panel, {0.06f, 0.48f}, {0.94f, 0.74f}, 28)
        .GetGameObject()
        .AddComponent<LocalizedText>("buy_expansion.body");
    const auto priceButton = [&](const char* name, float x, Callback<void()> onClick, CurrencyType currency) {
        const kit::Button button = PopupButton(name, panel, {x, 0.2f}, {250, 84}, Palette::Green, std::move(onClick));
        button.Label->SetAlignment(engine::TextAnchor::MiddleRight);
        button.Label->GetComponent<engine::RectTransform>()->SetSizeDelta({-24, 0});
        popup.SetPriceIcon(currency, &kit::Icon::At("Icon", *button.Object, {0, 0.5f}, {56, 56}, nullptr, {40, 0}));
        return std::pair<engine::GameObject*, LocalizedText*>(button.Object, &kit::Label::Localize(*button.Label));
    };
    const auto gold =
        priceButton("BuyWithGoldButton", 0.27f,
                    Callback<void()>::Bind(&popup, &BuyExpansionPopup::OnBuyWithGoldClicked), CurrencyType::Gold);
    const auto cash =
        priceButton("BuyWithCashButton", 0.73f,
                    Callback<void()>::Bind(&popup, &BuyExpansionPopup::OnBuyWithCashClicked), CurrencyType::Cash);
    popup.SetPriceTexts(gold.second, cash.second);
    popup.SetBuyWithGoldMaskTransform(gold.first->GetComponent<engine::RectTransform>());
    kit::CloseButton::Create(panel, Callback<void()>::Bind(&popup, &BuyExpansionPopup::OnCloseClicked));
    return popup;
}

// The offer to finish a timed process for gold: title, subtitle, body with the price, the timer over
// the wait (or stop) button, and the pay button with the price.
SpeedupPopup& CreateSpeedupPopup(engine::GameObject& parent) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<SpeedupPopup>("SpeedupPopup", parent, {800, 420}, shell);
    engine::GameObject& panel = *shell.Panel;
    SpeedupPopup::Parts parts;
    parts.Title = &kit::Label::Title("Title", panel, {0.32f, 0.80f}, {0.95f, 0.96f});
    parts.Subtitle = &kit::Label::Plain("Subtitle", panel, {0.32f, 0.70f}, {0.95f, 0.80f}, kit::Sizes::SubtitleFont);
    parts.Body = &kit::Label::Plain("Body", panel, {0.32f, 0.42f}, {0.94f, 0.68f}, 28);
    // The picture of what is sped up, on the panel's left, with its small icon.
    AddIconArea(panel, {0.18f, 0.62f}, {240, 240}, [&popup, &parts](engine::GameObject*, BuildingImage& picture, engine::Image* small) {
        parts.BuildingImage = picture.MainImage();
        parts.IconBackground = picture.Background();
        parts.SmallIcon = small;
        popup.SetBuildingImageShower(BuildingShower(picture));
        popup.SetSpriteImageShower(SpriteShower(picture));
    });
    parts.SpeedupButtonLabel = PopupButton("SpeedupButton", panel, {0.7f, 0.16f}, {220, 76}, Palette::Green,
                                           Callback<void()>::Bind(&popup, &SpeedupPopup::OnSpeedupClicked))
                                   .Label;
    const kit::Button cancel = PopupButton("CancelButton", panel, {0.4f, 0.16f}, {220, 76}, Palette::Red,
                                           Callback<void()>::Bind(&popup, &SpeedupPopup::OnCancelClicked));
    parts.CancelButtonLabel = cancel.Label;
    parts.Timer = &kit::Label::Plain("Timer", *cancel.Object, {0, 1}, {1, 1.6f}, 24);
    popup.SetParts(parts);
    kit::CloseButton::Create(panel, Callback<void()>::Bind(&popup, &SpeedupPopup::OnCloseClicked));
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
    // The loader scenes' bars fill from the right in right-to-left languages, as the kit's bars do.
    const loader_scene::ProgressBarDressing mirrored = [](engine::Slider& bar) {
        bar.GetGameObject().AddComponent<kit::Mirror>();
    };
    SplashBrightmoor::RegisterScene(mirrored);
    QuenLoader::RegisterScene(mirrored);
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
    kit::Element::Filled("Sky", canvas, {0, 0.4f}, {1, 1}, Palette::Sky).SetRaycastTarget(false);
    kit::Element::Filled("Sea", canvas, {0, 0}, {1, 0.4f}, Palette::Sea).SetRaycastTarget(false);
    kit::Element::Filled("Beach", canvas, {0.3f, 0.34f}, {0.7f, 0.42f}, Palette::Sand).SetRaycastTarget(false);
    kit::Element::Filled("Hill", canvas, {0.38f, 0.42f}, {0.62f, 0.5f}, Palette::Grass).SetRaycastTarget(false);
    kit::Label::Plain("Title", canvas, {0.05f, 0.6f}, {0.95f, 0.85f}, 64, engine::TextAnchor::MiddleCenter,
                      Palette::White)
        .SetText(std::string(NativeGameVersion::GameTitle));

    auto& view = canvas.AddComponent<WelcomeView>();
    bootstrapper.SetWelcomeView(&view);

    // Brought in by the view's intro.
    engine::GameObject& hud = kit::Element::Create("HudRoot", canvas, {0, 0}, {1, 1}).GetGameObject();
    view.SetHudRoot(&hud);

    const kit::Button play = kit::Button::Create("PlayButton", hud, {0.5f, 0.2f}, {280, 96}, Palette::Green,
                                                 Callback<void()>::Bind(&view, &WelcomeView::OnPlayClick),
                                                 {.fontSize = 44, .greyWhenDisabled = false});
    play.Label->GetGameObject().AddComponent<LocalizedText>("play");

    engine::GameObject& info =
        kit::Element::Filled("InfoBox", hud, {1, 0}, {1, 0}, Palette::HudCapsule, {360, 64}, {-196, 48})
            .GetGameObject();
    view.SetPlayerIdLabel(&kit::Label::Plain("PlayerId", info, {0.04f, 0.5f}, {0.96f, 1}, 20,
                                             engine::TextAnchor::MiddleCenter, Palette::White));
    view.SetVersionLabel(&kit::Label::Plain("Version", info, {0.04f, 0}, {0.96f, 0.5f}, 20,
                                            engine::TextAnchor::MiddleCenter, Palette::White));
    // One of the maker's other games, bottom left, once its list and icon have arrived.
    bootstrapper.SetCrossSelling(&CrossSellingController::Create(hud));
    hud.SetActive(false);

    // A tap anywhere else skips the intro.
    kit::Element::Filled("SkipArea", canvas, {0, 0}, {1, 0.1f}, Palette::Clear)
        .GetGameObject()
        .AddComponent<SceneButton>(Callback<void()>::Bind(&view, &WelcomeView::OnSkipAnimationClicked));

    BuildWelcomeForms(canvas, view);
}

namespace {

// One form: a panel with a title, a name and a password field, the message label with its link
// button and underline.
WelcomeView::Form CreateForm(const std::string& prefix, engine::GameObject& canvas, const char* titleKey) {
    WelcomeView::Form form;
    engine::GameObject& panel =
        kit::Element::Filled(prefix + "Popup", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, Palette::CreamPanel, {560, 440})
            .GetGameObject();
    form.root = &panel;
    kit::Label::Localized("Title", panel, {0.05f, 0.84f}, {0.95f, 0.98f}, 34).SetLocalizedString(Localization::Key(titleKey));
    form.name = &kit::TextField::Create(prefix + "NameInputField", panel, {0.08f, 0.64f}, {0.92f, 0.78f},
                                 "publisher_account_name", false);
    form.password = &kit::TextField::Create(prefix + "PasswordInputField", panel, {0.08f, 0.46f}, {0.92f, 0.6f},
                                     "publisher_password", true);
    engine::GameObject& tips = kit::Element::Create(prefix + "tipsBtn", panel, {0.05f, 0.3f}, {0.95f, 0.44f}).GetGameObject();
    tips.AddComponent<engine::Image>().SetColor(Palette::Clear);
    form.tips = &kit::Label::Plain(prefix + "tipsText", tips, {0, 0}, {1, 1}, 22, engine::TextAnchor::MiddleCenter,
                                   Palette::Red);
    form.tips->SetRaycastTarget(false);
    auto& link = tips.AddComponent<InteractableButton>();
    link.SetInteractable(false);
    form.tipsButton = &link;
    form.underline =
        &kit::Element::Filled(prefix + "underline", tips, {0.2f, 0.1f}, {0.8f, 0.1f}, Palette::Red, {0, 2}).GetGameObject();
    form.underline->SetActive(false);
    return form;
}

}  // namespace

void StartupScenes::BuildWelcomeForms(engine::GameObject& canvas, WelcomeView& view) {
    // The login form (a retry of the server login with the channel identity; the typed name and
    // password are not sent) and the registration form open over the welcome scene after a failed
    // login.
    const auto link = [](const WelcomeView::Form& form) -> engine::Button::ButtonClickedEvent& {
        return static_cast<InteractableButton*>(form.tipsButton)->OnClick();
    };
    WelcomeView::Form login = CreateForm("Login", canvas, "publisher_login_title");
    login.root->SetName("LoginPopup");
    kit::Button::Create("LoginButton", *login.root, {0.3f, 0.14f}, {220, 72}, Palette::Green,
                        [&view] { view.LoginButton(); }, {.fontSize = 28, .key = "publisher_login"});
    kit::Button::Create("OpenRegisterButton", *login.root, {0.7f, 0.14f}, {220, 72}, Palette::Blue,
                        [&view] { view.OpenRegisterPopup(); }, {.fontSize = 28, .key = "publisher_register"});
    link(login).AddListener([&view] { view.TipClick(); });
    view.SetLoginForm(login);

    WelcomeView::Form registration = CreateForm("Register", canvas, "publisher_register_title");
    registration.root->SetName("RegisterPopup");
    kit::Button::Create("RegisterButton", *registration.root, {0.3f, 0.14f}, {220, 72}, Palette::Green,
                        [&view] { view.RegisterButton(); }, {.fontSize = 28, .key = "publisher_register"});
    kit::Button::Create("CloseRegisterButton", *registration.root, {0.7f, 0.14f}, {220, 72}, Palette::Red,
                        [&view] { view.CloseRegisterPopup(); }, {.fontSize = 28, .key = "publisher_close"});
    link(registration).AddListener([&view] { view.TipClick(); });
    view.SetRegisterForm(registration);

    // The retry of a request that got no usable answer, under the forms.
    const kit::Button retry = kit::Button::Create("RetryButton", canvas, {0.5f, 0.1f}, {260, 80}, Palette::Gold,
                                                  [&view] { view.OnRetryClick(); },
                                                  {.fontSize = 30, .key = "publisher_retry"});
    view.SetRetryButton(retry.Object);

    // The forced-update notice: its message, and the link that opens the download address.
    engine::GameObject& notice =
        kit::Element::Filled("qianggengObj", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, Palette::CreamPanel, {600, 320})
            .GetGameObject();
    engine::Text& text = kit::Label::Plain("text", notice, {0.05f, 0.45f}, {0.95f, 0.9f}, 28);
    kit::Button::Create("UpdateLink", notice, {0.5f, 0.22f}, {300, 76}, Palette::Green, [&view] { view.TipClick(); },
                        {.fontSize = 28, .key = "publisher_update_link"});
    view.SetUpdateNotice(&notice, &text);

    login.root->SetActive(false);
    registration.root->SetActive(false);
    retry.Object->SetActive(false);
    notice.SetActive(false);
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
    // The pictures of each surface behind the buildings' pictures (the shop, the building popups).
    SurfaceSpriteAssetCollection::AddTo(engine::GameObject::Create("SurfaceSpriteAssetCollection"));
    // The particle effects by type: the plings' coin fountains, scenery dust, reward bursts.
    ParticlesAssetCollection::AddTo(engine::GameObject::Create("ParticlesAssetCollection"),
                                    [](engine::GameObject& object) -> SpawnedParticles& {
                                        return object.AddComponent<SpawnedRewardParticles>();
                                    });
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
    // The overlays it builds by kind: progress bars over buildings and the airship, the world map's
    // island overlays.
    IslandOverlays::AddTo(engine::GameObject::Create("OverlayAssetCollection"));
    // The cinematic effect that covers island changes: a layer over everything, its picture scaling
    // while it fades.
    engine::GameObject& cinematicCanvas = CreateCanvas("CinematicCanvas", 90);
    auto& cinematicLayer = cinematicCanvas.AddComponent<engine::CanvasGroup>();
    engine::Image& cinematicPicture =
        kit::Element::Filled("CinematicBackground", cinematicCanvas, {0, 0}, {1, 1}, Palette::CinematicCover);
    auto& cinematic = cinematicCanvas.AddComponent<CinematicEffect>();
    cinematic.SetCanvasGroup(&cinematicLayer);
    cinematic.SetBackground(&cinematicPicture.GetTransform());

    // The heads-up display scales with the screen and keeps clear of notches and system bars.
    TextStyleAssetCollection::AddTo(engine::GameObject::Create("TextStyleAssetCollection"));
    engine::GameObject& hud = CreateCanvas("StatusCanvas", 10);
    hud.AddComponent<KorCanvasScaler>();
    engine::GameObject& safeArea = kit::Element::Create("SafeArea", hud, {0, 0}, {1, 1}).GetGameObject();
    safeArea.AddComponent<SafeAreaRect>();
    // The display reads from the right in right-to-left languages: counters, bars and buttons.
    safeArea.AddComponent<kit::Mirror>();
    // The heads-up display: level, balances and city bars in their regions, and the flying
    // currencies over them.
    auto& regions = hud.AddComponent<HUDRegionUpdater>();
    // The quests, minigames, leaderboards and friends buttons stand once their features are built:
    // the quests, the wheel of fortune and the fishing event are.
    const HUDScene::Built heads = HUDScene::Build(safeArea, hud, regions,
                                                  HUDScene::FeatureButtons{.Quests = true, .Minigames = true, .Leaderboards = true, .Social = true, .Fishing = true,
                                                                           .KeyDeals = true, .CraneOffer = true,
                                                                           .FlyingStartDeal = true});
    HUDScene::AddPlingTemplates();
    // The publisher's language code picks the level tip's own right-to-left text.
    heads.Level->SetLanguageCode([] { return MyGameSever::Instance().Lang; });
    bootstrapper.SetHud(heads.View, heads.Animator);
    bootstrapper.SetHudController(heads.Controller, heads.VisitingView);
    // The crane counter beside the city bars, hidden and shown with the balances.
    bootstrapper.SetCraneBar(&CraneCurrencyBarHUD::Create(safeArea, *heads.CurrencyBarsRegion));

    engine::GameObject& popupCanvas = CreateCanvas("PopupCanvas", 100);
    auto& popups = popupCanvas.AddComponent<PopupManagerView>();
    // The dimmed layer under the top modal popup: it blocks taps on what lies below and hands its
    // own to that popup.
    engine::RectTransform& backgroundRect = kit::Element::Create("ModalBackground", popupCanvas, {0, 0}, {1, 1});
    auto& background = backgroundRect.GetGameObject().AddComponent<ModalBackground>();
    auto& dim = backgroundRect.GetGameObject().AddComponent<engine::Image>();
    dim.SetColor(Palette::Dim);
    auto& fade = backgroundRect.GetGameObject().AddComponent<tweening::ImageAlphaTweenerTrack>();
    fade.SetTrackComponent(&dim);
    fade.SetFrom(0.0f);
    fade.SetTarget(Palette::Dim.a);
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
    // The reward popup and the level-up popup, which give their rewards as they close.
    ReceiveRewardPopup& receiveReward = ReceiveRewardPopup::Create(popupCanvas);
    popups.AddPopup(receiveReward);
    LevelUpPopup& levelUp = LevelUpPopup::Create(popupCanvas);
    popups.AddPopup(levelUp);
    bootstrapper.SetRewardPopups(&receiveReward, &levelUp);
    QuestPopup& quests = QuestPopup::Create(popupCanvas);
    popups.AddPopup(quests);
    bootstrapper.SetQuestPopup(&quests);
    WheelOfFortunePopup& wheel = WheelOfFortunePopup::Create(popupCanvas);
    popups.AddPopup(wheel);
    bootstrapper.SetWheelOfFortunePopup(&wheel);
    // The daily reward's streak popup and its collect popup.
    popups.AddPopup(DailyRewardPopup::Create(popupCanvas));
    DailyRewardsCollectPopup& dailyCollect = DailyRewardsCollectPopup::Create(popupCanvas);
    popups.AddPopup(dailyCollect);
    bootstrapper.SetDailyRewardsCollectPopup(&dailyCollect);
    // The chest popup, where a rolled content is tapped out of its chest and given on close.
    TreasureChestPopup& treasureChest = TreasureChestPopup::Create(popupCanvas);
    popups.AddPopup(treasureChest);
    bootstrapper.SetTreasureChestPopup(&treasureChest);
    // The fishing event's quest popup and minigame popup, with its button on the display.
    SpecialQuestPopup& specialQuest = SpecialQuestPopup::Create(popupCanvas);
    popups.AddPopup(specialQuest);
    FishingMinigamePopup& fishingMinigame = FishingMinigamePopup::Create(popupCanvas);
    popups.AddPopup(fishingMinigame);
    bootstrapper.SetFishingViews(&specialQuest, &fishingMinigame, heads.Fishing);
    // The key deals and the crane offer, with their button and countdown on the display.
    KeyDealsPopup& keyDeals = KeyDealsPopup::Create(popupCanvas);
    popups.AddPopup(keyDeals);
    CraneOfferPopup& craneOffer = CraneOfferPopup::Create(popupCanvas);
    popups.AddPopup(craneOffer);
    bootstrapper.SetOfferViews(&keyDeals, &craneOffer, heads.KeyDeals, heads.CraneOffer);
    // The one-time offer that may follow the level-up popup.
    OneTimeOfferPopup& oneTimeOffer = OneTimeOfferPopup::Create(popupCanvas);
    popups.AddPopup(oneTimeOffer);
    bootstrapper.SetOneTimeOfferPopup(&oneTimeOffer);
    // The flying start deal's popup, with its button on the display.
    FlyingStartDealPopup& flyingStart = FlyingStartDealPopup::Create(popupCanvas);
    popups.AddPopup(flyingStart);
    bootstrapper.SetFlyingStartDealViews(&flyingStart, heads.FlyingStartDeal);
    SettingsPopup& settings = CreateSettingsPopup(popupCanvas, bootstrapper);
    popups.AddPopup(settings);
    // The promotion of one of the maker's other games, which its schedule requests.
    popups.AddPopup(PromoPopup::Create(popupCanvas));
    // The choice between the game on this device and the one in the cloud.
    popups.AddPopup(CloudStorageConflictPopup::Create(popupCanvas));
    // The backend's user-name sign-in and the device linking, opened from the settings popup.
    popups.AddPopup(GSLoginPopup::Create(popupCanvas));
    popups.AddPopup(GSRegisterPopup::Create(popupCanvas));
    popups.AddPopup(LinkDevicePopup::Create(popupCanvas));
    popups.AddPopup(LinkGetCodePopup::Create(popupCanvas));
    popups.AddPopup(LinkUseCodePopup::Create(popupCanvas));
    popups.AddPopup(LinkConfirmPopup::Create(popupCanvas));
    // The leaderboards, opened from the display's button; signed out, its login prompt carries the
    // social login button.
    LeaderboardsPopup& leaderboards = LeaderboardsPopup::Create(popupCanvas);
    if (engine::GameObject* slot = leaderboards.LoginButtonSlot()) CreateSocialLoginButton(*slot, {0.5f, 0.5f}, {320, 72});
    popups.AddPopup(leaderboards);
    bootstrapper.SetLeaderboardsPopup(&leaderboards);
    // The social menu, opened by the display's social button.
    popups.AddPopup(CreateSocialMenuPopup(popupCanvas, [](engine::GameObject& parent) -> SocialLoginButton& {
        return CreateSocialLoginButton(parent, {0.5f, 0.5f}, {300, 72});
    }));
    bootstrapper.SetSettingsPopup(&settings);
    // The shop, building, build confirmation and warehouse popups with their buttons.
    BuildModeServices& buildMode = BuildModeServices::Create(popupCanvas, safeArea, popups, &regions);
    bootstrapper.SetBuildMode(&buildMode);
    // The running sale's buttons above the shop button, which open the shop on the currency on sale.
    bootstrapper.SetSaleButtons(&HUDSaleButtons::Create(safeArea, regions));

    // The settings button, top right.
    const kit::Button settingsButton =
        kit::Button::Create("SettingsButton", safeArea, {1, 1}, {180, 72}, Palette::HudCapsule,
                            [&popups] {
                                if (kor::PopupManager* manager = popups.PopupManager())
                                    manager->RequestPopup(std::make_shared<SettingsPopupRequest>());
                            },
                            {.key = "settings_title", .anchoredPosition = {-110, -56}});
    kit::HudRegion::Own(*settingsButton.Object, HUDRegionType::SettingsButton, regions);
    engine::RectTransform& roadsButton = AddRoadsButton(safeArea, popups, regions);

    // The world map over the game scene and the island's button that shows it, below the settings
    // button.
    auto& worldMap = engine::GameObject::Create("WorldMap").AddComponent<WorldMapView>();
    // It wears a badge while an island unlocked since the map was last shown waits there.
    auto mapHandle = std::make_shared<engine::Handle<HUDMapButton>>();
    const kit::Button mapButton = kit::Button::Create("MapButton", safeArea, {1, 1}, {180, 72}, Palette::HudCapsule,
                                                      [mapHandle] {
                                                          if (HUDMapButton* button = mapHandle->Get()) button->OnMapClicked();
                                                      },
                                                      {.key = "worldmap_button", .anchoredPosition = {-110, -140}});
    auto& map = mapButton.Object->AddComponent<HUDMapButton>();
    *mapHandle = &map;
    map.SetBadge(kit::Badge::Mark(*mapButton.Object).Root);
    kit::HudRegion::Create(*mapButton.Object, HUDRegionType::MapButton, regions).AddElement(map);
    bootstrapper.SetWorldMapView(&worldMap, &map);
    bootstrapper.SetPopupManagerView(&popups);
    // The running tutorial's mask, advisor, pointer and quit button, over the popups it points into.
    engine::GameObject& tutorialCanvas = CreateCanvas("TutorialCanvas", 105);
    auto& tutorialScaler = tutorialCanvas.AddComponent<KorCanvasScaler>();
    TutorialManagerView& tutorials = TutorialManagerView::Create(tutorialCanvas, &tutorialScaler);
    AddInitialTutorialViews(tutorials, buildMode.ShopButton(), roadsButton);
    bootstrapper.SetTutorials(&tutorials);
    bootstrapper.SetGameQuitter(&root.AddComponent<GameQuitter>());
}

}  // namespace kor
