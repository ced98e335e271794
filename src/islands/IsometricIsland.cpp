#include "islands/IsometricIsland.h"

#include <algorithm>

#include "economy/statistics/GameStats.h"
#include "engine/core/Log.h"
#include "islands/BuilderBase.h"
#include "islands/ExpansionBlock.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/KorExpansions.h"
#include "islands/roads/RoadBuilder.h"

namespace kor {

namespace {
using BuiltHandler = Callback<void(GridTile*, bool)>;
using TileHandler = Callback<void(GridTile*)>;
}  // namespace

void IsometricIsland::Initialize(const IslandSetup& islandSetup, kor::IsometricGrid& isometricGrid,
                                 BuilderBase& builder, kor::RoadBuilder& roadBuilder, KorExpansions& expansions,
                                 GameStats* gameStats) {
    _current = this;
    _isometricGrid = &isometricGrid;
    _builder = &builder;
    _roadBuilder = &roadBuilder;
    _expansions = &expansions;
    _gameStats = gameStats;
    _islandId = islandSetup.IslandId();
    builder.BuildingBuiltEvent += BuiltHandler::Bind(this, &IsometricIsland::OnBuildingBuilt);
    isometricGrid.GridTileAddedEvent += TileHandler::Bind(this, &IsometricIsland::OnGridTileAdded);
    isometricGrid.GridTileRemovedEvent += TileHandler::Bind(this, &IsometricIsland::OnGridTileRemoved);
    _buildingsOnIsland.clear();
    for (GridTile* tile : isometricGrid.FindAll<GridTile>())
        if (tile->IsBuilding()) _buildingsOnIsland.push_back(tile);
    if (_gameStats != nullptr) _gameStats->SetCurrentIsland(this);
    IslandLoadedEvent.Invoke(this);
}

void IsometricIsland::SetCinematicPlaying(bool playing) {
    if (_cinematicPlaying == playing) return;
    _cinematicPlaying = playing;
    CinematicPlayingChangedEvent.Invoke(playing);
}

const IStatisticsGrid* IsometricIsland::StatisticsGrid() const { return _isometricGrid.Get(); }

bool IsometricIsland::StatisticsIsInUnlockedBlock(GridIndex index) const {
    const KorExpansions* expansions = _expansions.Get();
    if (expansions == nullptr) return false;
    const ExpansionBlock* block = expansions->GetBlockForIndex(index);
    return block != nullptr && block->Unlocked();
}

std::vector<const IStatisticsTile*> IsometricIsland::StatisticsBuildings() const {
    return std::vector<const IStatisticsTile*>(_buildingsOnIsland.begin(), _buildingsOnIsland.end());
}

void IsometricIsland::OnBuildingBuilt(GridTile* tile, bool isNewBuilding) { StatisticsTileBuiltEvent.Invoke(tile, isNewBuilding); }

void IsometricIsland::OnGridTileAdded(GridTile* tile) {
    if (tile != nullptr && tile->IsBuilding() &&
        std::find(_buildingsOnIsland.begin(), _buildingsOnIsland.end(), tile) == _buildingsOnIsland.end())
        _buildingsOnIsland.push_back(tile);
}

void IsometricIsland::OnGridTileRemoved(GridTile* tile) {
    if (tile != nullptr && tile->IsBuilding()) {
        auto found = std::find(_buildingsOnIsland.begin(), _buildingsOnIsland.end(), tile);
        if (found == _buildingsOnIsland.end())
            engine::Log::Warning("The buildings list doesnt contain the destroyed Building");
        else
            _buildingsOnIsland.erase(found);
    }
    StatisticsTileRemovedEvent.Invoke(tile);
}

void IsometricIsland::OnDestroy() {
    if (BuilderBase* builder = _builder.Get())
        builder->BuildingBuiltEvent -= BuiltHandler::Bind(this, &IsometricIsland::OnBuildingBuilt);
    if (kor::IsometricGrid* grid = _isometricGrid.Get()) {
        grid->GridTileAddedEvent -= TileHandler::Bind(this, &IsometricIsland::OnGridTileAdded);
        grid->GridTileRemovedEvent -= TileHandler::Bind(this, &IsometricIsland::OnGridTileRemoved);
    }
    if (_gameStats != nullptr) _gameStats->SetCurrentIsland(nullptr);
    _gameStats = nullptr;
    if (_current == this) _current = nullptr;
}

}  // namespace kor
