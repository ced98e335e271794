/*
 * Turns unlock counters and map visibility into a badge on the map button, and a tap into closing
 * the current island. A changed counter shows the badge while the map is hidden, and the map
 * becoming visible clears it. The three pointers set by Initialize gate the handlers, and
 * OnDestroy unsubscribes before it clears them.
 */
#include "hudviews/HUDMapButton.h"

#include "economy/statistics/GameStats.h"
#include "islands/IsometricIsland.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/setup/IslandsManager.h"
#include "islands/setup/IslandsManagerView.h"
#include "islands/worldmap/WorldMap.h"

namespace kor {

namespace {
using StatsHandler = Callback<void(std::string_view, const StateValue&, const StateValue&)>;
using VisibilityHandler = Callback<void(bool)>;
// Compared as a prefix, so keys that carry a suffix after this name count as well.
constexpr std::string_view IslandsUnlockedPrefix = "NumberOfIslandsUnlocked";
}  // namespace

void HUDMapButton::Initialize(GameStats& gameStats, WorldMap& worldMap, IslandsManager& islandsManager) {
    // Leaves the sources of an earlier call first, so that a repeated Initialize does not
    // subscribe twice.
    Unsubscribe();
    _gameStats = &gameStats;
    _worldMap = &worldMap;
    _islandsManager = &islandsManager;
    // The pointers are stored before this return: a button without a badge follows no events but
    // still answers taps.
    if (_badge.Get() == nullptr) return;
    gameStats.ValueChangedEvent += StatsHandler::Bind(this, &HUDMapButton::OnStatsChanged);
    worldMap.VisibilityChangedEvent += VisibilityHandler::Bind(this, &HUDMapButton::OnWorldMapVisibilityChanged);
}

void HUDMapButton::OnStatsChanged(std::string_view key, const StateValue& oldValue, const StateValue& newValue) {
    if (!key.starts_with(IslandsUnlockedPrefix)) return;
    // With the map already open the player can see the new island, so no badge is raised, nor for
    // a report that leaves the value as it was.
    if (_worldMap == nullptr || _worldMap->IsVisible() || oldValue == newValue) return;
    if (engine::GameObject* badge = _badge.Get()) badge->SetActive(true);
}

void HUDMapButton::OnWorldMapVisibilityChanged(bool visible) {
    if (!visible) return;
    if (engine::GameObject* badge = _badge.Get()) badge->SetActive(false);
}

bool HUDMapButton::BadgeShown() const {
    const engine::GameObject* badge = _badge.Get();
    return badge != nullptr && badge->ActiveSelf();
}

void HUDMapButton::OnMapClicked() {
    if (_islandsManager == nullptr) return;
    // An island change under way refuses another with an error: the tap waits for it instead.
    if (const IslandsManagerView* view = _islandsView.Get(); view != nullptr && view->IsLoading()) return;
    // Taken before the closing call, which may change what the current island is. The handle is
    // asked again afterwards, so an island that is gone by then is skipped.
    const engine::Handle<IsometricIsland> island(IsometricIsland::Current());
    _islandsManager->CloseCurrentIsland();
    // The island stays while the cover comes up over it: its camera zooms out meanwhile.
    if (IsometricIsland* shown = island.Get(); shown != nullptr) {
        if (IslandCameraOperator* camera = shown->CameraOperator()) camera->ZoomTo(ZoomOutSize, ZoomOutSeconds);
    }
}

void HUDMapButton::Unsubscribe() {
    // The pointers may be null here, as on the first Initialize or when the button is destroyed
    // without one.
    if (_gameStats != nullptr) _gameStats->ValueChangedEvent -= StatsHandler::Bind(this, &HUDMapButton::OnStatsChanged);
    if (_worldMap != nullptr)
        _worldMap->VisibilityChangedEvent -= VisibilityHandler::Bind(this, &HUDMapButton::OnWorldMapVisibilityChanged);
}

void HUDMapButton::OnDestroy() {
    Unsubscribe();
    _gameStats = nullptr;
    _worldMap = nullptr;
    _islandsManager = nullptr;
}

}  // namespace kor
