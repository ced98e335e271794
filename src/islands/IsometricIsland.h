// The island shown now: the entry point through which the rest of the game reaches the open island's
// grid, build mode, road builder and land expansions, with the list of its buildings. It hands
// itself to the statistics when it has been set up and takes itself back when it is destroyed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "economy/properties/IslandId.h"
#include "islands/IslandSetup.h"

namespace kor {

class Builder;
class Building;
class GameStats;
class GridTile;
class IsometricGrid;
class KorExpansions;
class RoadBuilder;

class IsometricIsland : public engine::Component {
public:
    // The island shown now, or none.
    static IsometricIsland* Current() { return _current; }

    // The island part of the set-up (the collaborators are not owned and belong to the island's
    // scene, apart from the statistics, which outlive it), in order: Current = this; keep them;
    // follow the builder's built tiles and the grid's removed tiles for the building list; list the
    // grid's buildings; hand this island to the statistics.
    void Initialize(const IslandSetup& islandSetup, IsometricGrid& isometricGrid, Builder& builder,
                    RoadBuilder& roadBuilder, KorExpansions& expansions, GameStats* gameStats);

    kor::IslandId IslandId() const { return _islandId; }
    kor::IsometricGrid* IsometricGrid() const { return _isometricGrid.Get(); }
    kor::Builder* Builder() const { return _builder.Get(); }
    kor::RoadBuilder* RoadBuilder() const { return _roadBuilder.Get(); }
    KorExpansions* Expansions() const { return _expansions.Get(); }
    // Each building on the island once.
    const std::vector<Building*>& BuildingsOnIsland() const { return _buildingsOnIsland; }

    // The statistics are going away before the island: it must not hand itself back to them.
    void ForgetGameStats(const GameStats& gameStats) {
        if (_gameStats == &gameStats) _gameStats = nullptr;
    }

protected:
    void OnDestroy() override;

private:
    void OnBuildingBuilt(GridTile* tile, bool isNewBuilding);
    void OnGridTileRemoved(GridTile* tile);

    static inline IsometricIsland* _current = nullptr;

    kor::IslandId _islandId = kor::IslandId::None;
    engine::Handle<kor::IsometricGrid> _isometricGrid;
    engine::Handle<kor::Builder> _builder;
    engine::Handle<kor::RoadBuilder> _roadBuilder;
    engine::Handle<KorExpansions> _expansions;
    GameStats* _gameStats = nullptr;  // not owned
    std::vector<Building*> _buildingsOnIsland;
};

}  // namespace kor
