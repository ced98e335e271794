// The island shown now: the entry point through which the rest of the game reaches the open island's
// grid, build mode, road builder and land expansions, with the list of its buildings. It hands
// itself to the statistics when it has been set up and takes itself back when it is destroyed, and
// passes on to them what its build mode and grid announce (IStatisticsIsland); roads are counted by
// the road command that lays them. It also tells listeners when a cinematic takes the island over
// (the heads-up display hides for it).
#pragma once

#include <vector>

#include "economy/properties/IslandId.h"
#include "economy/statistics/IStatisticsIsland.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/messaging/Event.h"
#include "islands/setup/IslandSetup.h"

namespace kor {

class BuilderBase;
class GameStats;
class GridTile;
class IsometricGrid;
class KorExpansions;
class RoadBuilder;

class IsometricIsland : public engine::Component, public IStatisticsIsland {
public:
    // The island shown now, or none.
    static IsometricIsland* Current() { return _current; }

    // The island part of the set-up (the collaborators are not owned and belong to the island's
    // scene, apart from the statistics, which outlive it), in order: Current = this; keep them;
    // follow the grid's added and removed tiles for the building list, and the builder's built tiles
    // (a bought building is counted by its placement command instead) and the grid's removed tiles
    // for the statistics; list the grid's buildings; hand this island to the statistics.
    void Initialize(const IslandSetup& islandSetup, IsometricGrid& isometricGrid, BuilderBase& builder,
                    RoadBuilder& roadBuilder, KorExpansions& expansions, GameStats* gameStats);

    kor::IslandId IslandId() const { return _islandId; }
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

    static inline IsometricIsland* _current = nullptr;

    kor::IslandId _islandId = kor::IslandId::None;
    engine::Handle<kor::IsometricGrid> _isometricGrid;
    engine::Handle<BuilderBase> _builder;
    engine::Handle<kor::RoadBuilder> _roadBuilder;
    engine::Handle<KorExpansions> _expansions;
    GameStats* _gameStats = nullptr;  // not owned
    std::vector<GridTile*> _buildingsOnIsland;
    bool _cinematicPlaying = false;
};

}  // namespace kor
