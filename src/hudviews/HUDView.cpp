/*
 * Turns two inputs, whether the world map is visible and whether the followed island plays a
 * cinematic, into at most one hide request on the region updater. Initialize hands the managers to
 * the widgets that are set, subscribes to the map, island and switch events, then applies the
 * current state once by hand. From then on the event handlers feed UpdateVisibility and the two
 * toggle looks, while the click handlers flip global switches or request popups. OnDestroy takes
 * the subscriptions back, since the static events do not belong to this view.
 */
#include "hudviews/HUDView.h"

#include <memory>

#include "buildings/Builder.h"
#include "buildings/UpgradableBuilding.h"
#include "islands/IsometricIsland.h"
#include "islands/worldmap/WorldMap.h"
#include "online/LeaderboardsPopupRequest.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/popups/SettingsPopupRequest.h"

namespace kor {

namespace {
using VisibilityHandler = Callback<void(bool visible)>;
using CinematicHandler = IsometricIsland::CinematicPlayingChangedEventHandler;
using LoadedHandler = IsometricIsland::IslandLoadedEventHandler;
using SwitchHandler = Callback<void(bool)>;

void PlayToggleClick() {
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::ToggleClick, false, 1.0f, 0.0f);
}
}  // namespace

void HUDView::Initialize(GameState& gameState, PopupManager& popupManager, WorldMap* worldMap,
                         const ArcadeManager* arcadeManager, QuestsManager* questsManager,
                         FriendsManager* friendsManager) {
    _popupManager = &popupManager;
    _worldMap = worldMap;
    if (HUDQuestButtons* quests = _questButtons.Get()) quests->Initialize(popupManager, questsManager);
    if (HUDLevelView* level = _levelView.Get()) level->Initialize(gameState, popupManager);
    if (HUDCurrencyBar* gold = _goldCurrencyBar.Get()) gold->Initialize(gameState);
    if (HUDCurrencyBar* cash = _cashCurrencyBar.Get()) cash->Initialize(gameState);
    if (HUDCurrencyBar* tokens = _tokenCurrencyBar.Get()) tokens->Initialize(gameState);
    if (HUDGameStateCityProgressBars* bars = _cityProgressBars.Get()) bars->Initialize(gameState);
    if (HUDMinigamesButton* minigames = _minigamesButton.Get(); minigames != nullptr && arcadeManager != nullptr)
        minigames->Initialize(gameState, popupManager, *arcadeManager);
    if (HUDBrightcoButton* social = _socialMenuButton.Get()) social->Initialize(popupManager, friendsManager);
    // The event reports changes only; the map's present state is read through WorldMapVisible in
    // the first visibility update below.
    if (_worldMap != nullptr)
        _worldMap->VisibilityChangedEvent.Add(VisibilityHandler::Bind(this, &HUDView::OnWorldMapVisibilityChanged));
    // Every island that loads from now on, and the one loaded now as if it had just loaded.
    IsometricIsland::IslandLoadedEvent.Add(LoadedHandler::Bind(this, &HUDView::OnIslandLoaded));
    if (IsometricIsland* island = IsometricIsland::Current())
        OnIslandLoaded(island);
    else
        UpdateVisibility(WorldMapVisible(), false);
    // The two switches' looks follow the switches, whoever flips them.
    if (!_followsToggles) {
        Builder::TilesHiddenChangedEvent += SwitchHandler::Bind(this, &HUDView::OnTilesHiddenChanged);
        UpgradableBuilding::ToggleLevelIconEvent += SwitchHandler::Bind(this, &HUDView::OnToggleLevelIcon);
        _followsToggles = true;
    }
    // The switches may already be on when the scene starts, so their state is read once here
    // instead of waiting for a change.
    OnTilesHiddenChanged(Builder::TilesHidden());
    OnToggleLevelIcon(UpgradableBuilding::LevelIconsActive());
}

void HUDView::OnTilesHiddenChanged(bool hidden) {
    if (HUDToggleButton* toggle = _magnifyingGlassToggle.Get()) toggle->SetActive(hidden);
}

void HUDView::OnToggleLevelIcon(bool active) {
    if (HUDToggleButton* toggle = _upgradesToggle.Get()) toggle->SetActive(active);
}

void HUDView::OnMagnifyingGlassClicked() {
    // Only the switch is flipped here; the button's look is left to OnTilesHiddenChanged.
    Builder::SetTilesHidden(!Builder::TilesHidden());
    PlayToggleClick();
}

void HUDView::OnShowUpgradesClicked() {
    UpgradableBuilding::ToggleLevelIcons(!UpgradableBuilding::LevelIconsActive());
    PlayToggleClick();
}

bool HUDView::WorldMapVisible() const { return _worldMap != nullptr && _worldMap->IsVisible(); }

// Lets a map change be judged together with the cinematic: closing the map while one plays still
// leaves everything hidden.
bool HUDView::IslandCinematicPlaying() const {
    const IsometricIsland* island = _subscribedIsland.Get();
    return island != nullptr && island->CinematicPlaying();
}

void HUDView::OnIslandLoaded(IsometricIsland* island) {
    // Must come before the handle is overwritten, or the handler would stay on the previous
    // island. It also keeps a single subscription if the same island is reported again.
    StopFollowingIsland();
    _subscribedIsland = island;
    if (island != nullptr) island->CinematicPlayingChangedEvent.Add(CinematicHandler::Bind(this, &HUDView::OnIslandCinematicPlayingChanged));
    UpdateVisibility(WorldMapVisible(), island != nullptr && island->CinematicPlaying());
}

void HUDView::StopFollowingIsland() {
    if (IsometricIsland* island = _subscribedIsland.Get())
        island->CinematicPlayingChangedEvent.Remove(CinematicHandler::Bind(this, &HUDView::OnIslandCinematicPlayingChanged));
    _subscribedIsland.Reset();
}

void HUDView::OnIslandCinematicPlayingChanged(bool playing) { UpdateVisibility(WorldMapVisible(), playing); }

void HUDView::UpdateVisibility(bool worldMapVisible, bool islandCinematicPlaying) {
    HUDRegionUpdater* updater = _hudRegionUpdater.Get();
    // Leaves before the flag is touched, so the flag keeps matching the requests really made.
    if (updater == nullptr) return;
    // The old request is withdrawn before a new one is made, because the regions may differ. If a
    // cinematic starts over the open map, the map's request goes and one for all regions replaces
    // it; when it ends, that one goes and the map's returns.
    if (_isHidingHud) {
        updater->RequestShow(this);
        _isHidingHud = false;
    }
    if (islandCinematicPlaying || worldMapVisible) {
        updater->RequestHide(this, islandCinematicPlaying ? HUDRegionType::All : WorldMapHiddenRegions);
        _isHidingHud = true;
    }
}

void HUDView::OnSettingsClicked() {
    // Without a popup manager, before Initialize or after OnDestroy, a click does nothing.
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<SettingsPopupRequest>());
}

void HUDView::OnLeaderboardsClicked() {
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<LeaderboardsPopupRequest>());
}

void HUDView::OnDestroy() {
    if (_worldMap != nullptr)
        _worldMap->VisibilityChangedEvent.Remove(VisibilityHandler::Bind(this, &HUDView::OnWorldMapVisibilityChanged));
    _worldMap = nullptr;
    // Needs the handle still set, as it finds the island to unsubscribe from through it.
    StopFollowingIsland();
    IsometricIsland::IslandLoadedEvent.Remove(LoadedHandler::Bind(this, &HUDView::OnIslandLoaded));
    if (_followsToggles) {
        Builder::TilesHiddenChangedEvent -= SwitchHandler::Bind(this, &HUDView::OnTilesHiddenChanged);
        UpgradableBuilding::ToggleLevelIconEvent -= SwitchHandler::Bind(this, &HUDView::OnToggleLevelIcon);
        _followsToggles = false;
    }
    _popupManager = nullptr;
}

}  // namespace kor
