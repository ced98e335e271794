// The island shown now: the entry point through which the rest of the game reaches the open island's
// grid, build mode, road builder and land expansions, with the list of its buildings. It hands
// itself to the statistics when it has been set up and takes itself back when it is destroyed, and
// passes on to them what its build mode and grid announce (IStatisticsIsland); roads are counted by
// the road command that lays them. It also tells listeners when a cinematic takes the island over
// (the heads-up display hides for it). After every tile built through its builder it has the game
// saved and uploaded; it plans the island's notifications (commercial profit and currency exchange
// ready) and shows the update-available popup when the web service says a newer version exists.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "economy/properties/IslandId.h"
#include "economy/statistics/IStatisticsIsland.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/config/IServerProperties.h"
#include "foundation/messaging/Event.h"
#include "foundation/notifications/IHasNotification.h"
#include "foundation/notifications/INotificationSources.h"
#include "islands/setup/IslandSetup.h"

namespace kor {

class BuilderBase;
class GameState;
class GameStats;
class GridTile;
class IslandCameraOperator;
class IslandInput;
class IsometricGrid;
class KorExpansions;
class KorIslandState;
class OverlayManager;
class PopupManager;
class RoadBuilder;

class IsometricIsland : public engine::Component, public IStatisticsIsland, public IHasNotification {
public:
    // The version whose update popup the player was last shown, and how long until it shows again.
    static constexpr const char* UpdatePopupVersion = "1.0.1";
    static constexpr double UpdatePopupIntervalSeconds = 172800.0;
    static constexpr const char* UpdateAvailableKey = "update_available";
    // The address the update button opens; the game constants' (empty) one by default, and no
    // button when it is empty.
    static constexpr const char* UpdateUrlSetting = "Game.UpdateUrl";
    // Fewer producing commercial buildings than this plan no profit notification.
    static constexpr int MinProducingForNotification = 5;
    static constexpr std::int32_t CommercialNotificationId = 1;
    static constexpr std::int32_t ExchangeNotificationId = 5;

    // The rest of what the island is wired with; all not owned, any may be absent (a visited
    // island, a test).
    struct Collaborators {
        IslandInput* islandInput = nullptr;
        IslandCameraOperator* cameraOperator = nullptr;
        KorIslandState* islandState = nullptr;
        OverlayManager* overlayManager = nullptr;
        GameState* gameState = nullptr;
        PopupManager* popupManager = nullptr;
        IServerProperties* webService = nullptr;
        // Asks the island for its reminders while it is loaded: registered on initialising, let go
        // of when destroyed.
        INotificationSources* notificationSources = nullptr;
        // Saves the game and uploads the save to the publisher's server.
        std::function<void()> saveUpload = nullptr;
        // The trusted time in seconds (Timing::UtcNow when absent).
        std::function<double()> utcNow = nullptr;
    };

    // The island shown now, or none.
    static IsometricIsland* Current() { return _current; }

    // The island part of the set-up (the collaborators are not owned and belong to the island's
    // scene, apart from the statistics, which outlive it), in order: Current = this; keep them;
    // follow the grid's added and removed tiles for the building list, and the builder's built tiles
    // (a bought building is counted by its placement command instead) and the grid's removed tiles
    // for the statistics; list the grid's buildings; hand this island to the statistics.
    // With the collaborators, it also: keeps the rest; follows the web service's pulls and checks the
    // current properties for an update at once; recounts the island's totals from its buildings.
    void Initialize(const IslandSetup& islandSetup, IsometricGrid& isometricGrid, BuilderBase& builder,
                    RoadBuilder& roadBuilder, KorExpansions& expansions, GameStats* gameStats,
                    Collaborators collaborators);
    void Initialize(const IslandSetup& islandSetup, IsometricGrid& isometricGrid, BuilderBase& builder,
                    RoadBuilder& roadBuilder, KorExpansions& expansions, GameStats* gameStats);

    kor::IslandId IslandId() const { return _islandId; }
    kor::IslandInput* IslandInput() const { return _islandInput.Get(); }
    IslandCameraOperator* CameraOperator() const { return _cameraOperator.Get(); }
    KorIslandState* IslandState() const { return _islandState; }
    kor::OverlayManager* OverlayManager() const { return _overlayManager.Get(); }
    // The layout's bounds in the island's own units, and carried into the world by its transform.
    const IslandSetup::Bounds& IslandBounds() const { return _islandBounds; }
    IslandSetup::Bounds IslandWorldBounds() const;
    // The screen's dots per inch when the island was set up (72 when the device reports none).
    float DPI() const { return _dpi; }

    // The island's notifications: commercial profit ready (at least five producing buildings) and a
    // currency exchange ready, each after the longest time left plus a minute, at least five.
    std::vector<PlannedNotification> GetNotifications() const override;
    // The update check on a set of server properties (each answered pull, and once at the start).
    void HandleServerProperties(const IServerProperties::PropertyMap& properties);
    kor::IsometricGrid* IsometricGrid() const { return _isometricGrid.Get(); }
    BuilderBase* Builder() const { return _builder.Get(); }
    kor::RoadBuilder* RoadBuilder() const { return _roadBuilder.Get(); }
    KorExpansions* Expansions() const { return _expansions.Get(); }
    // Each building on the island once.
    const std::vector<GridTile*>& BuildingsOnIsland() const { return _buildingsOnIsland; }

    // Raised at the end of every island's Initialize, with that island; static, so listeners
    // subscribe once for all islands.
    using IslandLoadedEventHandler = Callback<void(IsometricIsland* island)>;
    static inline Event<void(IsometricIsland* island)> IslandLoadedEvent;

    // Whether a cinematic (the airship's first arrival) plays over the island; a change is raised
    // with CinematicPlayingChangedEvent, a call with the value it has raises nothing.
    using CinematicPlayingChangedEventHandler = Callback<void(bool playing)>;
    Event<void(bool playing)> CinematicPlayingChangedEvent;
    void SetCinematicPlaying(bool playing);
    bool CinematicPlaying() const { return _cinematicPlaying; }

    // IStatisticsIsland.
    kor::IslandId StatisticsIslandId() const override { return _islandId; }
    const IStatisticsGrid* StatisticsGrid() const override;
    bool StatisticsIsInUnlockedBlock(GridIndex index) const override;
    std::vector<const IStatisticsTile*> StatisticsBuildings() const override;
    // The statistics are going away before the island: it must not hand itself back to them.
    void ForgetGameStats(const GameStats& gameStats) override {
        if (_gameStats == &gameStats) _gameStats = nullptr;
    }

protected:
    void OnDestroy() override;

private:
    void OnBuildingBuilt(GridTile* tile, bool isNewBuilding);
    void OnGridTileAdded(GridTile* tile);
    void OnGridTileRemoved(GridTile* tile);
    void RecountIslandState();

    static inline IsometricIsland* _current = nullptr;

    kor::IslandId _islandId = kor::IslandId::None;
    engine::Handle<kor::IsometricGrid> _isometricGrid;
    engine::Handle<BuilderBase> _builder;
    engine::Handle<kor::RoadBuilder> _roadBuilder;
    engine::Handle<KorExpansions> _expansions;
    GameStats* _gameStats = nullptr;  // not owned
    engine::Handle<kor::IslandInput> _islandInput;
    engine::Handle<IslandCameraOperator> _cameraOperator;
    engine::Handle<kor::OverlayManager> _overlayManager;
    KorIslandState* _islandState = nullptr;     // not owned (the island's bootstrapper owns it)
    GameState* _gameState = nullptr;            // not owned
    PopupManager* _popupManager = nullptr;      // not owned
    IServerProperties* _webService = nullptr;   // not owned; outlives the island
    INotificationSources* _notificationSources = nullptr;  // not owned; outlives the island
    std::function<void()> _saveUpload;
    std::function<double()> _utcNow;
    IslandSetup::Bounds _islandBounds{};
    float _dpi = 72.0f;
    std::vector<GridTile*> _buildingsOnIsland;
    bool _cinematicPlaying = false;
};

}  // namespace kor
