/*
 * Connects the parts of the heads-up display to the game state and hides regions while the world
 * map or an island cinematic is showing. Both causes meet in UpdateVisibility, which keeps at most
 * one hide request of this view open, tracked by _isHidingHud.
 */
#include "presentation/hud/views/HUDView.h"

#include <memory>

#include "islands/worldmap/WorldMap.h"
#include "presentation/popups/SettingsPopupRequest.h"

namespace kor {

namespace {
using VisibilityHandler = Callback<void(bool visible)>;
}

void HUDView::Initialize(GameState& gameState, PopupManager& popupManager, WorldMap* worldMap) {
    _popupManager = &popupManager;
    _worldMap = worldMap;
    if (HUDLevelView* level = _levelView.Get()) level->Initialize(gameState, popupManager);
    if (HUDCurrencyBar* gold = _goldCurrencyBar.Get()) gold->Initialize(gameState);
    if (HUDCurrencyBar* cash = _cashCurrencyBar.Get()) cash->Initialize(gameState);
    if (HUDGameStateCityProgressBars* bars = _cityProgressBars.Get()) bars->Initialize(gameState);
    // The event reports only later changes, so the UpdateVisibility call below covers a map that
    // is already open.
    if (_worldMap != nullptr)
        _worldMap->VisibilityChangedEvent.Add(VisibilityHandler::Bind(this, &HUDView::OnWorldMapVisibilityChanged));
    UpdateVisibility(WorldMapVisible(), _islandCinematicPlaying);
}

bool HUDView::WorldMapVisible() const { return _worldMap != nullptr && _worldMap->IsVisible(); }

void HUDView::OnIslandCinematicPlayingChanged(bool playing) {
    _islandCinematicPlaying = playing;
    UpdateVisibility(WorldMapVisible(), playing);
}

void HUDView::UpdateVisibility(bool worldMapVisible, bool islandCinematicPlaying) {
    HUDRegionUpdater* updater = _hudRegionUpdater.Get();
    if (updater == nullptr) return;
    // The earlier request is withdrawn before a new one is made, so requests do not pile up and
    // the regions can change. If a cinematic ends over an open map, hiding everything gives way to
    // hiding the map's regions.
    if (_isHidingHud) {
        updater->RequestShow(this);
        _isHidingHud = false;
    }
    if (islandCinematicPlaying || worldMapVisible) {
        // The cinematic wins when both apply.
        updater->RequestHide(this, islandCinematicPlaying ? HUDRegionType::All : WorldMapHiddenRegions);
        _isHidingHud = true;
    }
}

void HUDView::OnSettingsClicked() {
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<SettingsPopupRequest>());
}

void HUDView::OnDestroy() {
    // The map may outlive this view, so the handler must be taken off with the same binding that
    // added it.
    if (_worldMap != nullptr)
        _worldMap->VisibilityChangedEvent.Remove(VisibilityHandler::Bind(this, &HUDView::OnWorldMapVisibilityChanged));
    _worldMap = nullptr;
    _popupManager = nullptr;
}

}  // namespace kor
