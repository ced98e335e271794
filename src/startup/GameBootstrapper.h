// The game scene's bootstrapper: takes the model from the game request and initialises the scene's
// views and session services with the running game, in a fixed order; forwards pause and quit to the
// session services (saving before the restart decision, and before the model is released on quit).
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "model/GameQuitter.h"
#include "startup/ModelSceneBootstrapper.h"
#include "model/ServerSyncer.h"
#include "foundation/time/TimingView.h"
#include "registry/PropertiesTileConfiguration.h"
#include "islands/expansions/BuyExpansionPopup.h"
#include "islands/setup/CinematicEffectCover.h"
#include "islands/setup/IslandsManagerView.h"
#include "islands/worldmap/WorldMapView.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/hud/CurrencyAnimator.h"
#include "presentation/hud/OverlayManager.h"
#include "hudviews/HUDController.h"
#include "hudviews/HUDMapButton.h"
#include "hudviews/HUDSaleButtons.h"
#include "hudviews/HUDView.h"
#include "hudviews/VisitingHUDView.h"
#include "online/visiting/ReadOnlyBuildingBehaviour.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/popups/SettingsPopup.h"
#include "online/leaderboards/LeaderboardsPopup.h"
#include "events/fishing/FishingEventButton.h"
#include "events/fishing/FishingMinigamePopup.h"
#include "events/offers/CraneOfferPopup.h"
#include "events/offers/FlyingStartDealPopup.h"
#include "events/offers/KeyDealsPopup.h"
#include "events/offers/OneTimeOfferPopup.h"
#include "hudviews/HUDCraneOffer.h"
#include "hudviews/HUDFlyingStartDealButton.h"
#include "hudviews/HUDKeyDealsButton.h"
#include "events/fishing/SpecialQuestPopup.h"
#include "startup/BuildModeServices.h"
#include "store/MoreCashGoldPopup.h"
#include "buildings/speedup/SpeedupPopup.h"
#include "events/LevelUpPopup.h"
#include "events/daily/DailyRewardsCollectPopup.h"
#include "events/wheel/WheelOfFortunePopup.h"
#include "events/chests/TreasureChestPopup.h"
#include "events/rewards/ReceiveRewardPopup.h"
#include "startup/ChannelRoleData.h"
#include "startup/IslandVisitor.h"
#include "quests/tutorial/views/TutorialManagerView.h"
#include "quests/views/QuestPopup.h"
#include "buildings/cranes/CraneCurrencyBarHUD.h"
#include "buildings/speedup/AirshipSpeedupOffer.h"

namespace kor {

class Game;
class PurchaseHandler;

class GameBootstrapper final : public ModelSceneBootstrapper {
public:
    // Scene-side references (not owned); the shared ones are set through ModelSceneBootstrapper.
    void SetTimingView(TimingView* timingView) { _timingView = timingView; }
    // The heads-up display's crane counter (not owned; a component of the scene).
    void SetCraneBar(CraneCurrencyBarHUD* bar) { _craneBar = bar; }
    void SetHud(HUDView* view, CurrencyAnimator* animator) {
        _hudView = view;
        _currencyAnimator = animator;
    }
    // The visiting heads-up display and the controller that switches between it and the main one.
    void SetHudController(HUDController* controller, VisitingHUDView* visitingView) {
        _hudController = controller;
        _visitingHudView = visitingView;
    }
    void SetPopupManagerView(PopupManagerView* view) { _popupManagerView = view; }
    void SetServerSyncer(ServerSyncer* serverSyncer) { _serverSyncer = serverSyncer; }
    void SetGameQuitter(GameQuitter* gameQuitter) { _gameQuitter = gameQuitter; }
    void SetSettingsPopup(SettingsPopup* popup) { _settingsPopup = popup; }
    void SetLeaderboardsPopup(LeaderboardsPopup* popup) { _leaderboardsPopup = popup; }
    void SetMoreCashGoldPopup(MoreCashGoldPopup* popup) { _moreCashGoldPopup = popup; }
    void SetBuyExpansionPopup(BuyExpansionPopup* popup) { _buyExpansionPopup = popup; }
    void SetSpeedupPopup(SpeedupPopup* popup) { _speedupPopup = popup; }
    void SetWheelOfFortunePopup(WheelOfFortunePopup* wheel) { _wheelOfFortunePopup = wheel; }
    void SetDailyRewardsCollectPopup(DailyRewardsCollectPopup* collect) { _dailyRewardsCollectPopup = collect; }
    void SetTreasureChestPopup(TreasureChestPopup* chest) { _treasureChestPopup = chest; }
    static constexpr std::string_view DevelopmentChestSettingKey = "Debug.OpenTreasureChest";
    void SetRewardPopups(ReceiveRewardPopup* receiveReward, LevelUpPopup* levelUp) {
        _receiveRewardPopup = receiveReward;
        _levelUpPopup = levelUp;
    }
    void SetQuestPopup(QuestPopup* popup) { _questPopup = popup; }
    // The heads-up display's sale buttons (not owned; a component of the scene).
    void SetSaleButtons(HUDSaleButtons* buttons) { _saleButtons = buttons; }
    // The scene's purchase flow (a component of the bootstrapper's object); null before the scene
    // was initialised.
    PurchaseHandler* GetPurchaseHandler() const { return _purchaseHandler; }
    void SetFishingViews(SpecialQuestPopup* questPopup, FishingMinigamePopup* minigamePopup, FishingEventButton* button) {
        _specialQuestPopup = questPopup;
        _fishingMinigamePopup = minigamePopup;
        _fishingEventButton = button;
    }
    // The offers' popups and heads-up elements (not owned; any may be null).
    void SetOfferViews(KeyDealsPopup* keyDeals, CraneOfferPopup* craneOffer, HUDKeyDealsButton* keyDealsButton,
                       HUDCraneOffer* craneOfferCountdown) {
        _keyDealsPopup = keyDeals;
        _craneOfferPopup = craneOffer;
        _keyDealsButton = keyDealsButton;
        _craneOfferCountdown = craneOfferCountdown;
    }
    // The one-time offer that may follow a level-up (not owned; may be null).
    void SetOneTimeOfferPopup(OneTimeOfferPopup* popup) { _oneTimeOfferPopup = popup; }
    // The flying start deal's popup and its button on the display (not owned; either may be null).
    void SetFlyingStartDealViews(FlyingStartDealPopup* popup, HUDFlyingStartDealButton* button) {
        _flyingStartDealPopup = popup;
        _flyingStartDealButton = button;
    }
    // The tutorial layer (not owned; a component of the scene).
    void SetTutorials(TutorialManagerView* tutorials) { _tutorials = tutorials; }
    // Logs out of the publisher account: the game is saved and uploaded first, then the channel logs
    // out, the preferences are cleared, the model is released and the welcome scene loads.
    void LogOut();
    void SetIslandView(IslandsManagerView* view) { _islandView = view; }
    void SetOverlayManager(OverlayManager* overlayManager) { _overlayManager = overlayManager; }
    void SetBuildMode(BuildModeServices* buildMode) { _buildMode = buildMode; }
    // The world map over the game scene, and the button that shows it (hidden while it is shown).
    void SetWorldMapView(WorldMapView* view, HUDMapButton* mapButton) {
        _worldMapView = view;
        _mapButton = mapButton;
    }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The currency animator (with the island camera's view of island points and the warehouse's and
    // cranes' flying announcements), the controller of the displays, the heads-up display and the
    // visiting display.
    void InitializeHud(kor::Model& model, Game& game);
    void InitializeWorldMap(Game& game, IslandsManagerView& islands);
    // The tutorial layer over the game's tutorial manager, once the popups, the world map, the islands
    // and the heads-up display are initialised.
    void InitializeTutorials(Game& game);
    // Development: the chest the setting Debug.OpenTreasureChest names, opened at the start.
    void OpenDevelopmentChest(Game& game);
    // The views of the tutorials this build shows, with the scene's parts they point at.
    void RegisterTutorialViews(TutorialManagerView& tutorials);
    // The settings popup's online parts: the social sign-in state and button, other games and the
    // device linking.
    void InitializeSettingsOnline(kor::Model& model, Game& game, SettingsPopup& settings, SettingsPopup::Actions& actions);
    // The cloud save's conflict popup and the scene's resolver of cloud-save decisions.
    void InitializeCloudSave(kor::Model& model, Game& game);
    // The backend's login, registration and device-linking popups: the backend, the settings and the
    // reload of the game scene.
    void InitializeOnlinePopups(kor::Model& model);
    // The leaderboards popup with the game's leaderboards and its social login button.
    void InitializeLeaderboards(kor::Model& model, Game& game);
    // Before the popups are initialised: what the social menu's tabs need of the game.
    void InitializeSocialMenu(kor::Model& model, Game& game);
    // The newsletter and other-games tabs: the game's newsletter manager and the cross promotion.
    void InitializeSocialMenuTabs(kor::Model& model, Game& game);

    engine::Handle<TimingView> _timingView;
    PurchaseHandler* _purchaseHandler = nullptr;  // a component of this object
    engine::Handle<HUDView> _hudView;
    engine::Handle<CurrencyAnimator> _currencyAnimator;
    engine::Handle<HUDController> _hudController;
    engine::Handle<VisitingHUDView> _visitingHudView;
    engine::Handle<CraneCurrencyBarHUD> _craneBar;
    engine::Handle<PopupManagerView> _popupManagerView;
    engine::Handle<ServerSyncer> _serverSyncer;
    engine::Handle<GameQuitter> _gameQuitter;
    engine::Handle<IslandsManagerView> _islandView;
    // The islands view's hold on the scene's cinematic effect.
    CinematicEffectCover _cinematicCover;
    engine::Handle<OverlayManager> _overlayManager;
    engine::Handle<BuildModeServices> _buildMode;
    engine::Handle<WorldMapView> _worldMapView;
    engine::Handle<HUDMapButton> _mapButton;
    // What the islands are built with: the running game's configuration of tiles and the pictures
    // of tiles and ground.
    std::unique_ptr<PropertiesTileConfiguration> _tileConfiguration;
    engine::Handle<SettingsPopup> _settingsPopup;
    engine::Handle<LeaderboardsPopup> _leaderboardsPopup;
    engine::Handle<MoreCashGoldPopup> _moreCashGoldPopup;
    engine::Handle<BuyExpansionPopup> _buyExpansionPopup;
    engine::Handle<SpeedupPopup> _speedupPopup;
    engine::Handle<ReceiveRewardPopup> _receiveRewardPopup;
    engine::Handle<LevelUpPopup> _levelUpPopup;
    engine::Handle<WheelOfFortunePopup> _wheelOfFortunePopup;
    engine::Handle<DailyRewardsCollectPopup> _dailyRewardsCollectPopup;
    engine::Handle<TreasureChestPopup> _treasureChestPopup;
    // What the level-up popup reports to the channel SDK.
    ChannelRoleData _channelRoleData;
    engine::Handle<QuestPopup> _questPopup;
    engine::Handle<SpecialQuestPopup> _specialQuestPopup;
    engine::Handle<FishingMinigamePopup> _fishingMinigamePopup;
    engine::Handle<FishingEventButton> _fishingEventButton;
    engine::Handle<HUDSaleButtons> _saleButtons;
    engine::Handle<KeyDealsPopup> _keyDealsPopup;
    engine::Handle<CraneOfferPopup> _craneOfferPopup;
    engine::Handle<HUDKeyDealsButton> _keyDealsButton;
    engine::Handle<HUDCraneOffer> _craneOfferCountdown;
    engine::Handle<OneTimeOfferPopup> _oneTimeOfferPopup;
    engine::Handle<FlyingStartDealPopup> _flyingStartDealPopup;
    engine::Handle<HUDFlyingStartDealButton> _flyingStartDealButton;
    engine::Handle<TutorialManagerView> _tutorials;
    std::unique_ptr<SpriteLibrary> _sprites;
    // The speed-up popup of the airship's travel, asked for by a tap on the flying airship.
    std::unique_ptr<AirshipSpeedupOffer> _airshipSpeedupOffer;
    std::unique_ptr<ReadOnlyBuildingBehaviour> _readOnlyBehaviour;
    // The visits the social menu's friend rows ask for.
    std::unique_ptr<IslandVisitor> _friendIslandVisitor;
    // The visits the leaderboards' rows ask for.
    std::unique_ptr<IslandVisitor> _leaderboardIslandVisitor;
};

}  // namespace kor
