#include "islands/IsometricIsland.h"

#include <algorithm>

#include "buildings/Builder.h"
#include "buildings/Building.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Log.h"
#include "islands/IsometricGrid.h"
#include "islands/KorExpansions.h"
#include "islands/RoadBuilder.h"

namespace kor {

void IsometricIsland::Initialize(const IslandSetup& islandSetup, kor::IsometricGrid& isometricGrid,
                                 kor::Builder& builder, kor::RoadBuilder& roadBuilder, KorExpansions& expansions,
                                 GameStats* gameStats) {
    _current = this;
    _isometricGrid = &isometricGrid;
    _builder = &builder;
    _roadBuilder = &roadBuilder;
    _expansions = &expansions;
    _gameStats = gameStats;
    _islandId = islandSetup.IslandId();
    builder.BuildingBuiltEvent += Callback<void(GridTile*, bool)>::Bind(this, &IsometricIsland::OnBuildingBuilt);
    isometricGrid.GridTileRemovedEvent += Callback<void(GridTile*)>::Bind(this, &IsometricIsland::OnGridTileRemoved);
    _buildingsOnIsland = isometricGrid.FindAll<Building>();
    if (_gameStats != nullptr) _gameStats->SetCurrentIsland(this);
}

void IsometricIsland::OnBuildingBuilt(GridTile* tile, bool /*isNewBuilding*/) {
    auto* building = dynamic_cast<Building*>(tile);
    if (building != nullptr &&
        std::find(_buildingsOnIsland.begin(), _buildingsOnIsland.end(), building) == _buildingsOnIsland.end())
        _buildingsOnIsland.push_back(building);
}

void IsometricIsland::OnGridTileRemoved(GridTile* tile) {
    auto* building = dynamic_cast<Building*>(tile);
    if (building == nullptr) return;
    auto found = std::find(_buildingsOnIsland.begin(), _buildingsOnIsland.end(), building);
    if (found == _buildingsOnIsland.end()) {
        engine::Log::Warning("The buildings list doesnt contain the destroyed Building");
        return;
    }
    _buildingsOnIsland.erase(found);
}

void IsometricIsland::OnDestroy() {
    if (kor::Builder* builder = _builder.Get())
        builder->BuildingBuiltEvent -= Callback<void(GridTile*, bool)>::Bind(this, &IsometricIsland::OnBuildingBuilt);
    if (kor::IsometricGrid* grid = _isometricGrid.Get())
        grid->GridTileRemovedEvent -= Callback<void(GridTile*)>::Bind(this, &IsometricIsland::OnGridTileRemoved);
    if (_gameStats != nullptr) _gameStats->SetCurrentIsland(nullptr);
    _gameStats = nullptr;
    if (_current == this) _current = nullptr;
}

}  // namespace kor
