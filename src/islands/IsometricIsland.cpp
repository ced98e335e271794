/*
 * Keeps the list of buildings on the loaded island in step with its grid, and answers the
 * statistics, the island state and the notification planner from that list. Initialize takes the
 * island's parts, subscribes to the builder and the grid, fills the list from tiles already
 * placed, then recounts the state and announces the island. From then on the builder's and the
 * grid's events change the list first and raise the statistics events after it. Server properties
 * take a separate path: they may lead to an update popup, held back by what the game state
 * remembers of the last one. OnDestroy takes back the subscriptions and registrations.
 */
#include "islands/IsometricIsland.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "economy/state/GameState.h"
#include "economy/state/IIslandStateContributor.h"
#include "economy/state/KorIslandState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "foundation/config/ParsingUtility.h"
#include "foundation/time/Timing.h"
#include "foundation/utilities/KorGameConstants.h"
#include "islands/IProfitNotificationSource.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/input/IslandInput.h"
#include "localization/Localization.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/screens/ScreenView.h"
#include "islands/BuilderBase.h"
#include "islands/ExpansionBlock.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/KorExpansions.h"
#include "islands/roads/RoadBuilder.h"

namespace kor {

namespace {
using BuiltHandler = Callback<void(GridTile*, bool)>;
using TileHandler = Callback<void(GridTile*)>;
using PulledHandler = IServerProperties::PullRequestCompletedEventHandler;

// After the longest time left plus a minute, never sooner than five minutes, in whole seconds.
std::int64_t NotificationDelay(double longestTimeLeft) {
    // With 100 seconds left the sum is 160, so 300 is used; with 1000.5 left it is 1060.5, which
    // the cast cuts to 1060.
    return static_cast<std::int64_t>(std::max(300.0, longestTimeLeft + 60.0));
}
}  // namespace

void IsometricIsland::Initialize(const IslandSetup& islandSetup, kor::IsometricGrid& isometricGrid,
                                 BuilderBase& builder, kor::RoadBuilder& roadBuilder, KorExpansions& expansions,
                                 GameStats* gameStats) {
    Initialize(islandSetup, isometricGrid, builder, roadBuilder, expansions, gameStats, Collaborators{});
}

void IsometricIsland::Initialize(const IslandSetup& islandSetup, kor::IsometricGrid& isometricGrid,
                                 BuilderBase& builder, kor::RoadBuilder& roadBuilder, KorExpansions& expansions,
                                 GameStats* gameStats, Collaborators collaborators) {
    // Set first, so code called during the rest of the set-up already finds this island as the
    // current one.
    _current = this;
    _isometricGrid = &isometricGrid;
    _builder = &builder;
    _roadBuilder = &roadBuilder;
    _expansions = &expansions;
    _gameStats = gameStats;
    _islandInput = collaborators.islandInput;
    _cameraOperator = collaborators.cameraOperator;
    _overlayManager = collaborators.overlayManager;
    _islandState = collaborators.islandState;
    _gameState = collaborators.gameState;
    _popupManager = collaborators.popupManager;
    _saveUpload = std::move(collaborators.saveUpload);
    // Must be callable before the server properties are handled further down, since that step may
    // read the clock.
    _utcNow = collaborators.utcNow ? std::move(collaborators.utcNow) : std::function<double()>(&Timing::UtcNow);
    _islandId = islandSetup.IslandId();
    _islandBounds = islandSetup.IslandBounds();
    const float dpi = engine::Screen::Dpi();
    // Keeps the density above zero when the screen reports none.
    _dpi = dpi > 0 ? dpi : 72.0f;
    builder.BuildingBuiltEvent += BuiltHandler::Bind(this, &IsometricIsland::OnBuildingBuilt);
    isometricGrid.GridTileAddedEvent += TileHandler::Bind(this, &IsometricIsland::OnGridTileAdded);
    isometricGrid.GridTileRemovedEvent += TileHandler::Bind(this, &IsometricIsland::OnGridTileRemoved);
    // Tiles placed before the subscriptions above raised no event here, so the list is built from
    // the grid itself. Clearing it first keeps a repeated call from listing a building twice.
    _buildingsOnIsland.clear();
    for (GridTile* tile : isometricGrid.FindAll<GridTile>())
        if (tile->IsBuilding()) _buildingsOnIsland.push_back(tile);
    _webService = collaborators.webService;
    if (_webService != nullptr) {
        _webService->PullRequestCompletedEvent += PulledHandler::Bind(this, &IsometricIsland::HandleServerProperties);
        // Handles the properties the service already holds, since a pull completed before the
        // subscription is not announced again here. It needs the game state, the popup manager and
        // the clock set above.
        HandleServerProperties(_webService->Properties());
    }
    // Leaves the earlier registry before the pointer is replaced, so a repeated call does not stay
    // registered with the old one.
    if (_notificationSources != nullptr) _notificationSources->NoLongerHasNotification(*this);
    _notificationSources = collaborators.notificationSources;
    if (_notificationSources != nullptr) _notificationSources->HasNotification(*this);
    // Runs once the list is filled and before the statistics and the load listeners hear of the
    // island, so they meet counted values.
    RecountIslandState();
    if (_gameStats != nullptr) _gameStats->SetCurrentIsland(this);
    IslandLoadedEvent.Invoke(this);
}

void IsometricIsland::SetCinematicPlaying(bool playing) {
    // Setting the same value again raises no event, so listeners hear of changes alone.
    if (_cinematicPlaying == playing) return;
    _cinematicPlaying = playing;
    CinematicPlayingChangedEvent.Invoke(playing);
}

const IStatisticsGrid* IsometricIsland::StatisticsGrid() const { return _isometricGrid.Get(); }

// A cell that belongs to no block counts as locked, and so does every cell while there are no
// expansions.
bool IsometricIsland::StatisticsIsInUnlockedBlock(GridIndex index) const {
    const KorExpansions* expansions = _expansions.Get();
    if (expansions == nullptr) return false;
    const ExpansionBlock* block = expansions->GetBlockForIndex(index);
    return block != nullptr && block->Unlocked();
}

std::vector<const IStatisticsTile*> IsometricIsland::StatisticsBuildings() const {
    return std::vector<const IStatisticsTile*>(_buildingsOnIsland.begin(), _buildingsOnIsland.end());
}

IslandSetup::Bounds IsometricIsland::IslandWorldBounds() const {
    // The centre is a place and is transformed as a point; the extents are a size and are
    // transformed as a vector.
    const engine::Transform& transform = GetTransform();
    return IslandSetup::Bounds{transform.TransformPoint(_islandBounds.Center),
                               transform.TransformVector(_islandBounds.Extents)};
}

// Hands over the whole set of contributors from the current list instead of adding to earlier
// values; buildings that are not contributors are passed over.
void IsometricIsland::RecountIslandState() {
    if (_islandState == nullptr) return;
    std::vector<const IIslandStateContributor*> contributors;
    for (GridTile* tile : _buildingsOnIsland)
        if (const auto* contributor = dynamic_cast<const IIslandStateContributor*>(tile)) contributors.push_back(contributor);
    _islandState->LoadValuesFromBuildings(contributors);
}

// One pass splits the commercial buildings into those exchanging currency and those producing, and
// keeps the longest wait of each group, so a group gives one notification at most. Two exchanges
// with 200 and 900 seconds left give a single one after 960 seconds.
std::vector<PlannedNotification> IsometricIsland::GetNotifications() const {
    int producing = 0;
    int converting = 0;
    double longestProducing = 0;
    double longestConverting = 0;
    for (GridTile* tile : _buildingsOnIsland) {
        const auto* commercial = dynamic_cast<const IProfitNotificationSource*>(tile);
        if (commercial == nullptr) continue;
        const double left = commercial->ProfitTimeLeft();
        if (commercial->ConvertsCurrency()) {
            ++converting;
            longestConverting = std::max(longestConverting, left);
        } else {
            ++producing;
            longestProducing = std::max(longestProducing, left);
        }
    }
    std::vector<PlannedNotification> notifications;
    // A longest wait of zero means the whole group is ready already, so nothing is planned for it.
    if (producing >= MinProducingForNotification && longestProducing > 0)
        notifications.push_back({NotificationDelay(longestProducing), "notification_commercial_buildings_ready", false,
                                 CommercialNotificationId});
    if (converting >= 1 && longestConverting > 0)
        notifications.push_back({NotificationDelay(longestConverting), "notification_currency_exchange_ready", false,
                                 ExchangeNotificationId});
    return notifications;
}

void IsometricIsland::HandleServerProperties(const IServerProperties::PropertyMap& properties) {
    if (!ParsingUtility::Get(properties, UpdateAvailableKey, false)) return;
    if (_gameState == nullptr || _popupManager == nullptr) return;
    const double now = _utcNow();
    // Both conditions must hold to stay silent: a different popup version is shown at once, even
    // within the interval.
    if (_gameState->ShownUpdatePopupVersion() == UpdatePopupVersion &&
        now - _gameState->ShownUpdatePopupTimestamp() < UpdatePopupIntervalSeconds)
        return;
    // Recorded when the popup is requested, so another pull within the interval stops at the check
    // above.
    _gameState->SetShownUpdatePopupVersion(UpdatePopupVersion);
    _gameState->SetShownUpdatePopupTimestamp(now);
    auto request = std::make_shared<GenericPopupRequest>(std::string(ScreenView::ScreenPopupUpdateAvailable), false);
    request->SetTexts(Localization::Key("update_available"), Localization::Key("update_older_version"), nullptr)
        .SetDismissable(false);
    // The stored setting goes before the built-in address. The button's action keeps its own copy
    // of the text, as it runs after this method has returned.
    const std::string url = engine::Settings::GetString(UpdateUrlSetting, std::string(KorGameConstants::UpdateUrl));
    // Without an address there is nothing to go to: the popup only says so.
    if (!url.empty())
        request->SetGreenButton(Localization::Key("update_go"), nullptr,
                                [url] { engine::PlatformServices::OpenURLChecked(url); });
    // Added with or without an address, because the popup is not dismissable and needs a button to
    // close it.
    request->SetRedButton(Localization::Key("not_now"));
    _popupManager->RequestPopup(request);
}

void IsometricIsland::OnBuildingBuilt(GridTile* tile, bool isNewBuilding) {
    // The grid announces the same tile when it is placed, so this may be the second call for it;
    // the search in OnGridTileAdded keeps it listed once.
    OnGridTileAdded(tile);
    StatisticsTileBuiltEvent.Invoke(tile, isNewBuilding);
    if (_saveUpload) _saveUpload();
}

void IsometricIsland::OnGridTileAdded(GridTile* tile) {
    if (tile != nullptr && tile->IsBuilding() &&
        std::find(_buildingsOnIsland.begin(), _buildingsOnIsland.end(), tile) == _buildingsOnIsland.end())
        _buildingsOnIsland.push_back(tile);
}

// The building leaves the list before the event is raised, so a listener that reads the buildings
// no longer finds it. Other tiles skip the list but are still announced.
void IsometricIsland::OnGridTileRemoved(GridTile* tile) {
    if (tile != nullptr && tile->IsBuilding()) {
        auto found = std::find(_buildingsOnIsland.begin(), _buildingsOnIsland.end(), tile);
        if (found == _buildingsOnIsland.end())
            engine::Log::Warning("The buildings list doesnt contain the destroyed Building");
        else
            _buildingsOnIsland.erase(found);
    }
    // A tile whose record a command removed was counted by that command.
    if (tile == nullptr || !tile->RemovalCounted()) StatisticsTileRemovedEvent.Invoke(tile);
}

// Each handler is bound again with the same object and method to match the one added in
// Initialize. The builder and the grid are asked for first, as either may be gone by now.
void IsometricIsland::OnDestroy() {
    if (BuilderBase* builder = _builder.Get())
        builder->BuildingBuiltEvent -= BuiltHandler::Bind(this, &IsometricIsland::OnBuildingBuilt);
    if (kor::IsometricGrid* grid = _isometricGrid.Get()) {
        grid->GridTileAddedEvent -= TileHandler::Bind(this, &IsometricIsland::OnGridTileAdded);
        grid->GridTileRemovedEvent -= TileHandler::Bind(this, &IsometricIsland::OnGridTileRemoved);
    }
    if (_webService != nullptr)
        _webService->PullRequestCompletedEvent -= PulledHandler::Bind(this, &IsometricIsland::HandleServerProperties);
    _webService = nullptr;
    if (_notificationSources != nullptr) _notificationSources->NoLongerHasNotification(*this);
    _notificationSources = nullptr;
    if (_gameStats != nullptr) _gameStats->SetCurrentIsland(nullptr);
    _gameStats = nullptr;
    _gameState = nullptr;
    _popupManager = nullptr;
    // Another island may have become current already; it must keep its place when this one goes.
    if (_current == this) _current = nullptr;
}

}  // namespace kor
