// Islands, grid tiles, roads and unlocked land of GameStats: the holdings of buildings and used cells,
// the lifetime counts of new buildings, the per-island numbers and the island score.
#include <string>

#include "buildings/Builder.h"
#include "buildings/KorBuilding.h"
#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorCommunityBuilding.h"
#include "buildings/KorDecoration.h"
#include "buildings/KorResidentialBuilding.h"
#include "economy/statistics/GameStats.h"
#include "economy/statistics/StatisticsArithmetic.h"
#include "engine/core/Log.h"
#include "islands/ExpansionBlock.h"
#include "islands/IslandExtensions.h"
#include "islands/IsometricGrid.h"
#include "islands/IsometricIsland.h"
#include "islands/KorExpansions.h"
#include "islands/Road.h"
#include "islands/RoadBuilder.h"
#include "store/analytics/Analytics.h"

namespace kor {

namespace {

using BuiltHandler = Callback<void(GridTile*, bool)>;
using RoadHandler = Callback<void(Road*)>;
using AppliedHandler = Callback<void(std::int32_t, std::int32_t)>;
using TileHandler = Callback<void(GridTile*)>;

std::int32_t FootprintCells(const GridTile& tile) {
    if (tile.Properties() == nullptr) return 0;
    const GridSize size = tile.Properties()->Size();
    return statistics::Clamp32(static_cast<std::int64_t>(size.u) * size.v);
}

// A building counted in the holdings: a KorBuilding with building properties that is not
// activatable (activatable buildings stand on the island from the start and count nothing).
const KorBuilding* CountedBuilding(const GridTile& tile) {
    const auto* building = dynamic_cast<const KorBuilding*>(&tile);
    if (building == nullptr || building->BuildingProperties() == nullptr) return nullptr;
    if (building->BuildingProperties()->Activatable()) return nullptr;
    return building;
}

bool IsAtMaximumLevel(const KorBuilding& building) {
    const std::int32_t maximum = building.BuildingProperties()->MaximumLevel();
    return maximum > 1 && building.CurrentLevel() == maximum;
}

}  // namespace

// ---- Following the island

void GameStats::UnfollowIsland() {
    if (Builder* builder = _subscribedToBuilder.Get())
        builder->BuildingBuiltEvent -= BuiltHandler::Bind(this, &GameStats::OnBuildingBuilt);
    _subscribedToBuilder.Reset();
    if (RoadBuilder* roadBuilder = _subscribedToRoadBuilder.Get()) {
        roadBuilder->RoadBuiltEvent -= RoadHandler::Bind(this, &GameStats::OnRoadBuilt);
        roadBuilder->RoadRemovedEvent -= RoadHandler::Bind(this, &GameStats::OnRoadRemoved);
        roadBuilder->RoadsAppliedEvent -= AppliedHandler::Bind(this, &GameStats::OnRoadsApplied);
    }
    _subscribedToRoadBuilder.Reset();
    if (IsometricGrid* grid = _subscribedToGrid.Get())
        grid->GridTileRemovedEvent -= TileHandler::Bind(this, &GameStats::OnTileRemoved);
    _subscribedToGrid.Reset();
}

void GameStats::SetCurrentIsland(IsometricIsland* isometricIsland) {
    UnfollowIsland();
    _currentIsland = isometricIsland;
    if (isometricIsland == nullptr) return;

    if (GetIslandStats(isometricIsland->IslandId()) == nullptr) {
        IslandStatsData().Set(ToString(isometricIsland->IslandId()), StorageDictionary());
        if (KorIslandStats* stats = GetIslandStats(isometricIsland->IslandId())) stats->PopuplateStats(*isometricIsland);
    }

    if (Builder* builder = isometricIsland->Builder()) {
        builder->BuildingBuiltEvent += BuiltHandler::Bind(this, &GameStats::OnBuildingBuilt);
        _subscribedToBuilder = builder;
    }
    if (RoadBuilder* roadBuilder = isometricIsland->RoadBuilder()) {
        roadBuilder->RoadBuiltEvent += RoadHandler::Bind(this, &GameStats::OnRoadBuilt);
        roadBuilder->RoadRemovedEvent += RoadHandler::Bind(this, &GameStats::OnRoadRemoved);
        roadBuilder->RoadsAppliedEvent += AppliedHandler::Bind(this, &GameStats::OnRoadsApplied);
        _subscribedToRoadBuilder = roadBuilder;
    }
    if (IsometricGrid* grid = isometricIsland->IsometricGrid()) {
        grid->GridTileRemovedEvent += TileHandler::Bind(this, &GameStats::OnTileRemoved);
        _subscribedToGrid = grid;
    }
}

KorIslandStats* GameStats::GetIslandStats(IslandId islandId) {
    auto cached = _cachedIslandStats.find(islandId);
    if (cached != _cachedIslandStats.end()) return &cached->second;
    const StorageDictionary data = IslandStatsData();
    const std::string name = ToString(islandId);
    if (!data.Contains(name)) return nullptr;
    return &_cachedIslandStats.emplace(islandId, KorIslandStats(data.GetStorageDict(name))).first->second;
}

// ---- Tiles

bool GameStats::IsInUnlockedBlock(const GridTile& tile) {
    const IsometricIsland* island = IsometricIsland::Current();
    if (island == nullptr || island->Expansions() == nullptr) return false;
    const ExpansionBlock* block = island->Expansions()->GetBlockForIndex(tile.Index());
    return block != nullptr && block->Unlocked();
}

void GameStats::OnBuildingBuilt(GridTile* tile, bool newBuilding) {
    if (tile == nullptr) return;
    if (IsInUnlockedBlock(*tile)) SetNumberOfUsedElements(AddInt(NumberOfUsedElements(), FootprintCells(*tile)));

    const KorBuilding* building = CountedBuilding(*tile);
    if (building == nullptr) return;
    const std::string& name = building->BuildingProperties()->BaseKey();
    AddBuilding(name);
    if (building->WasBuiltWithCash()) AddCashBuilding(name);
    SetNumberOfBuildings(AddInt(NumberOfBuildings(), 1));

    KorIslandStats* stats = GetIslandStats(_islandId);
    // A building placed again at its maximum level (a move) counts back what its removal took.
    if (stats != nullptr && IsAtMaximumLevel(*building))
        stats->SetMaxLevelBuildingCount(AddInt(stats->MaxLevelBuildingCount(), 1));
    if (stats != nullptr && dynamic_cast<const KorDecoration*>(building) != nullptr)
        stats->SetDecorationsCount(AddInt(stats->DecorationsCount(), 1));

    if (!newBuilding) return;

    if (dynamic_cast<const KorCommercialBuilding*>(building) != nullptr)
        SetNumberOfCommercialBuildingsBuilt(AddInt(NumberOfCommercialBuildingsBuilt(), 1));
    else if (dynamic_cast<const KorResidentialBuilding*>(building) != nullptr)
        SetNumberOfResidentialBuildingsBuilt(AddInt(NumberOfResidentialBuildingsBuilt(), 1));
    else if (dynamic_cast<const KorCommunityBuilding*>(building) != nullptr)
        SetNumberOfCommunityBuildingsBuilt(AddInt(NumberOfCommunityBuildingsBuilt(), 1));
    else if (dynamic_cast<const KorDecoration*>(building) != nullptr)
        SetNumberOfDecorationBuildingsBuilt(AddInt(NumberOfDecorationBuildingsBuilt(), 1));

    const GridElement* element = tile->Element();
    switch (element != nullptr ? element->Type() : SurfaceType::None) {
        case SurfaceType::Grass: SetNumberOfBuildingsBuiltOnGrass(AddInt(NumberOfBuildingsBuiltOnGrass(), 1)); break;
        case SurfaceType::Beach: SetNumberOfBuildingsBuiltOnBeach(AddInt(NumberOfBuildingsBuiltOnBeach(), 1)); break;
        case SurfaceType::Water: SetNumberOfBuildingsBuiltOnWater(AddInt(NumberOfBuildingsBuiltOnWater(), 1)); break;
        case SurfaceType::Sand: SetNumberOfBuildingsBuiltOnSand(AddInt(NumberOfBuildingsBuiltOnSand(), 1)); break;
        case SurfaceType::Rock: SetNumberOfBuildingsBuiltOnRock(AddInt(NumberOfBuildingsBuiltOnRock(), 1)); break;
        case SurfaceType::Mud: SetNumberOfBuildingsBuiltOnMud(AddInt(NumberOfBuildingsBuiltOnMud(), 1)); break;
        case SurfaceType::Snow: SetNumberOfBuildingsBuiltOnSnow(AddInt(NumberOfBuildingsBuiltOnSnow(), 1)); break;
        default: break;
    }
}

void GameStats::OnTileRemoved(GridTile* tile) {
    if (tile == nullptr) return;
    // Removal takes back exactly what placing counted: the same unlocked-block and activatable
    // tests. Roads are laid by the road builder, not placed by the build mode, so their cells never
    // counted as used.
    if (dynamic_cast<const Road*>(tile) == nullptr && IsInUnlockedBlock(*tile))
        SetNumberOfUsedElements(AddInt(NumberOfUsedElements(), -FootprintCells(*tile)));

    const KorBuilding* building = CountedBuilding(*tile);
    if (building == nullptr) return;
    const std::string& name = building->BuildingProperties()->BaseKey();
    RemoveBuilding(name);
    if (building->WasBuiltWithCash()) RemoveCashBuilding(name);
    SetNumberOfBuildings(AddInt(NumberOfBuildings(), -1));

    KorIslandStats* stats = GetIslandStats(_islandId);
    if (stats == nullptr) return;
    if (IsAtMaximumLevel(*building)) stats->SetMaxLevelBuildingCount(AddInt(stats->MaxLevelBuildingCount(), -1));
    if (dynamic_cast<const KorDecoration*>(building) != nullptr)
        stats->SetDecorationsCount(AddInt(stats->DecorationsCount(), -1));
}

// ---- Roads

void GameStats::AddRoads(const Road& road, std::int32_t sign) {
    const std::int32_t units = sign * (road.IsNormalRoad() ? 1 : 2);
    SetNumberOfRoadsBuilt(AddInt(NumberOfRoadsBuilt(), units));
    if (KorIslandStats* stats = GetIslandStats(_islandId)) stats->SetRoadCount(AddInt(stats->RoadCount(), units));
}

void GameStats::OnRoadBuilt(Road* road) {
    if (road != nullptr) AddRoads(*road, 1);
}

void GameStats::OnRoadRemoved(Road* road) {
    if (road != nullptr) AddRoads(*road, -1);
}

void GameStats::OnRoadsApplied(std::int32_t added, std::int32_t removed) {
    Analytics::RoadsChanged(added, removed, NumberOfRoadsBuilt());
}

// ---- Unlocked land

void GameStats::OnNewBlockUnlocked(IsometricGrid& grid, const ExpansionBlock& block) {
    const GridIndex origin = block.Origin();
    const GridSize size = block.Size();
    for (std::int32_t i = 0; i < size.u; ++i) {
        for (std::int32_t j = 0; j < size.v; ++j) {
            // A block at the far edge may reach past the grid; those cells do not exist.
            if (!grid.IsWithinBounds(origin.u + i, origin.v + j)) continue;
            AddGridElementUnlocked(grid(origin.u + i, origin.v + j).Type());
        }
    }
}

void GameStats::AddGridElementUnlocked(SurfaceType surfaceType) {
    if (surfaceType == SurfaceType::None) return;
    SetNumberOfUnlockedElements(AddInt(NumberOfUnlockedElements(), 1));
    const std::string name = ToString(surfaceType);
    SetSubCount(UnlockedSurfaceTypeCountsKey, name, AddInt(GetSubCount(UnlockedSurfaceTypeCountsKey, name), 1));
}

std::int32_t GameStats::GetSurfaceTypeElementsUnlocked(SurfaceType surfaceType) const {
    return GetSubCount(UnlockedSurfaceTypeCountsKey, ToString(surfaceType));
}

void GameStats::AddNumberOfMaxLevelBuildings(std::int32_t delta) {
    KorIslandStats* stats = GetIslandStats(_islandId);
    if (stats == nullptr) {
        engine::Log::Error("islandStats is null can't add max level building to MaxLevelBuildingCount");
        return;
    }
    stats->SetMaxLevelBuildingCount(AddInt(stats->MaxLevelBuildingCount(), delta));
}

// ---- Building counts by kind

std::int32_t GameStats::GetSubCount(std::string_view dictionary, std::string_view name) const {
    return _storage.GetStorageDict(dictionary).Get<std::int32_t>(name, 0);
}

void GameStats::SetSubCount(std::string_view dictionary, std::string_view name, std::int32_t value) const {
    _storage.GetStorageDict(dictionary).Set(name, value);
}

void GameStats::AddBuilding(std::string_view objectName) {
    SetSubCount(NumberOfKey, objectName, AddInt(NumberOf(objectName), 1));
}

void GameStats::AddCashBuilding(std::string_view objectName) {
    SetSubCount(CashCountKey, objectName, AddInt(CashCount(objectName), 1));
}

void GameStats::RemoveBuilding(std::string_view objectName) {
    SetSubCount(NumberOfKey, objectName, AddInt(NumberOf(objectName), -1));
}

void GameStats::RemoveCashBuilding(std::string_view objectName) {
    SetSubCount(CashCountKey, objectName, std::max(0, AddInt(CashCount(objectName), -1)));
}

std::int32_t GameStats::NumberOf(std::string_view objectName) const { return GetSubCount(NumberOfKey, objectName); }

std::int32_t GameStats::CashCount(std::string_view objectName) const { return GetSubCount(CashCountKey, objectName); }

// ---- Totals and score

std::int32_t GameStats::GetUniqueBuildingTypeCount() const {
    std::int32_t count = 0;
    for (const auto& [name, number] : _storage.GetDictionary<std::int32_t>(NumberOfKey))
        if (number > 0) ++count;
    return count;
}

namespace {

template <class Read>
std::int32_t SumOverIslands(const StorageDictionary& data, Read read) {
    std::int64_t sum = 0;
    for (IslandId id : IslandExtensions::AllIslandIds) {
        const std::string name = ToString(id);
        if (data.Contains(name)) sum += read(KorIslandStats(data.GetStorageDict(name)));
    }
    return statistics::Clamp32(sum);
}

}  // namespace

std::int32_t GameStats::TotalNumberOfRoads() const {
    return SumOverIslands(IslandStatsData(), [](const KorIslandStats& stats) { return stats.RoadCount(); });
}

std::int32_t GameStats::TotalNumberOfMaxLevelBuildings() const {
    return SumOverIslands(IslandStatsData(), [](const KorIslandStats& stats) { return stats.MaxLevelBuildingCount(); });
}

std::int32_t GameStats::TotalNumberOfDecorations() const {
    return SumOverIslands(IslandStatsData(), [](const KorIslandStats& stats) { return stats.DecorationsCount(); });
}

std::int32_t GameStats::GetIslandScore() const {
    const std::int64_t score = static_cast<std::int64_t>(NumberOfIslandsUnlocked()) * 500 +
                               static_cast<std::int64_t>(GetUniqueBuildingTypeCount()) * 150 +
                               static_cast<std::int64_t>(TotalNumberOfMaxLevelBuildings()) * 50 +
                               static_cast<std::int64_t>(TotalNumberOfDecorations()) * 25 +
                               static_cast<std::int64_t>(TotalNumberOfRoads()) * 5;
    return statistics::Clamp32(score);
}

}  // namespace kor
