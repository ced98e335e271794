// Islands, grid tiles, roads and unlocked land of GameStats: the holdings of buildings and used cells,
// the lifetime counts of new buildings, the per-island numbers and the island score.
#include <string>

#include "economy/properties/BuildingProperties.h"
#include "economy/properties/IslandExtensions.h"
#include "economy/statistics/GameStats.h"
#include "economy/statistics/StatisticsArithmetic.h"
#include "foundation/application/Log.h"
#include "analytics/Analytics.h"

namespace kor {

namespace {

using BuiltHandler = Callback<void(const IStatisticsTile*, bool)>;
using TileHandler = Callback<void(const IStatisticsTile*)>;

std::int32_t FootprintCells(const IStatisticsTile& tile) {
    const GridSize size = tile.StatisticsFootprint();
    // One side is widened before the multiplication, so a large footprint cannot overflow 32 bits
    // on the way to the clamp. A footprint of 3 by 2 gives 6 cells.
    return statistics::Clamp32(static_cast<std::int64_t>(size.u) * size.v);
}

// A building counted in the holdings: a building of the game's own kinds with building properties
// that is not activatable (activatable buildings stand on the island from the start and count
// nothing).
const BuildingProperties* CountedBuilding(const IStatisticsTile& tile) {
    const BuildingProperties* properties = tile.StatisticsBuildingProperties();
    if (properties == nullptr || properties->Activatable()) return nullptr;
    return properties;
}

bool IsAtMaximumLevel(const IStatisticsTile& building, const BuildingProperties& properties) {
    const std::int32_t maximum = properties.MaximumLevel();
    // A building with a single level would be at its maximum as soon as it stands, so it does not
    // count: level 1 of 1 gives false, level 5 of 5 true and level 4 of 5 false.
    return maximum > 1 && building.StatisticsLevel() == maximum;
}

}  // namespace

// ---- Following the island

void GameStats::UnfollowIsland() {
    // The callbacks must be bound to the same object and methods as in SetCurrentIsland, or the
    // subscriptions would stay. _currentIsland keeps its value here; replacing it is left to the
    // caller.
    if (IStatisticsIsland* island = _currentIsland) {
        island->StatisticsTileBuiltEvent -= BuiltHandler::Bind(this, &GameStats::OnBuildingBuilt);
        island->StatisticsTileRemovedEvent -= TileHandler::Bind(this, &GameStats::OnTileRemoved);
    }
}

// Leaves the old island before taking the new one, so that handing in the same island twice does
// not subscribe twice and count its buildings double. Passing null only stops the following.
void GameStats::SetCurrentIsland(IStatisticsIsland* isometricIsland) {
    UnfollowIsland();
    _currentIsland = isometricIsland;
    if (isometricIsland == nullptr) return;
    if (GetIslandStats(isometricIsland->StatisticsIslandId()) == nullptr) {
        // The empty entry has to be stored first, because GetIslandStats returns null until the
        // island's name exists in the data. Only then can the numbers be filled from what already
        // stands on the island. An island with an entry keeps its stored numbers.
        IslandStatsData().Set(ToString(isometricIsland->StatisticsIslandId()), StorageDictionary());
        if (KorIslandStats* stats = GetIslandStats(isometricIsland->StatisticsIslandId()))
            stats->PopuplateStats(*isometricIsland);
    }
    // Subscribed last, when the entry exists and has been filled, so buildings already standing
    // are not mixed up with newly announced ones.
    isometricIsland->StatisticsTileBuiltEvent += BuiltHandler::Bind(this, &GameStats::OnBuildingBuilt);
    isometricIsland->StatisticsTileRemovedEvent += TileHandler::Bind(this, &GameStats::OnTileRemoved);
}

// Looks in the cache first and reads the stored data only on a miss. A missing island is not
// remembered, so a call made after its entry was stored succeeds. The pointer leads into the
// cache, which keeps the object.
KorIslandStats* GameStats::GetIslandStats(IslandId islandId) {
    auto cached = _cachedIslandStats.find(islandId);
    if (cached != _cachedIslandStats.end()) return &cached->second;
    const StorageDictionary data = IslandStatsData();
    const std::string name = ToString(islandId);
    if (!data.Contains(name)) return nullptr;
    return &_cachedIslandStats.emplace(islandId, KorIslandStats(data.GetStorageDict(name))).first->second;
}

// ---- Tiles

bool GameStats::IsInUnlockedBlock(const IStatisticsTile& tile) const {
    // Without a current island the answer is false, and the used cells stay as they are. Only the
    // anchor cell is tested, not the whole footprint.
    return _currentIsland != nullptr && _currentIsland->StatisticsIsInUnlockedBlock(tile.StatisticsAnchor());
}

void GameStats::OnBuildingBuilt(const IStatisticsTile* tile, bool newBuilding) {
    if (tile == nullptr) return;
    // Comes before the building test, so a tile that is no counted building still occupies its
    // cells.
    if (IsInUnlockedBlock(*tile)) SetNumberOfUsedElements(AddInt(NumberOfUsedElements(), FootprintCells(*tile)));

    const BuildingProperties* properties = CountedBuilding(*tile);
    if (properties == nullptr) return;
    const std::string& name = properties->BaseKey();
    // A building bought with cash is counted under both keys, which makes its cash count a part of
    // its full count.
    AddBuilding(name);
    if (tile->StatisticsBuiltWithCash()) AddCashBuilding(name);
    SetNumberOfBuildings(AddInt(NumberOfBuildings(), 1));

    const StatisticsBuildingKind kind = tile->StatisticsKind();
    // Null when the island has no entry yet. The game-wide counts still go on; only the per-island
    // numbers are left out.
    KorIslandStats* stats = GetIslandStats(_islandId);
    // A building placed again at its maximum level (a move) counts back what its removal took.
    if (stats != nullptr && IsAtMaximumLevel(*tile, *properties))
        stats->SetMaxLevelBuildingCount(AddInt(stats->MaxLevelBuildingCount(), 1));
    if (stats != nullptr && kind == StatisticsBuildingKind::Decoration)
        stats->SetDecorationsCount(AddInt(stats->DecorationsCount(), 1));

    // A moved building ends here. Its removal lowered the holdings and the lines above restore
    // them, but the lifetime counts below are not lowered on removal: after one build and one move
    // NumberOfBuildings went 1, 0, 1, while the count for its kind stays at 1.
    if (!newBuilding) return;

    switch (kind) {
        case StatisticsBuildingKind::Commercial:
            SetNumberOfCommercialBuildingsBuilt(AddInt(NumberOfCommercialBuildingsBuilt(), 1));
            break;
        case StatisticsBuildingKind::Residential:
            SetNumberOfResidentialBuildingsBuilt(AddInt(NumberOfResidentialBuildingsBuilt(), 1));
            break;
        case StatisticsBuildingKind::Community:
            SetNumberOfCommunityBuildingsBuilt(AddInt(NumberOfCommunityBuildingsBuilt(), 1));
            break;
        case StatisticsBuildingKind::Decoration:
            SetNumberOfDecorationBuildingsBuilt(AddInt(NumberOfDecorationBuildingsBuilt(), 1));
            break;
        case StatisticsBuildingKind::None: break;
    }

    // Independent of the kind: a new house on a beach raises both the residential and the beach
    // count. A surface without a case raises none.
    switch (tile->StatisticsSurface()) {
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

void GameStats::OnTileRemoved(const IStatisticsTile* tile) {
    if (tile == nullptr) return;
    // Removal takes back exactly what placing counted: the same unlocked-block and activatable
    // tests. Roads are laid by the road builder, not placed by the build mode, so their cells never
    // counted as used.
    if (tile->StatisticsRoadUnits() == 0 && IsInUnlockedBlock(*tile))
        SetNumberOfUsedElements(AddInt(NumberOfUsedElements(), -FootprintCells(*tile)));

    const BuildingProperties* properties = CountedBuilding(*tile);
    if (properties == nullptr) return;
    const std::string& name = properties->BaseKey();
    RemoveBuilding(name);
    if (tile->StatisticsBuiltWithCash()) RemoveCashBuilding(name);
    SetNumberOfBuildings(AddInt(NumberOfBuildings(), -1));

    KorIslandStats* stats = GetIslandStats(_islandId);
    if (stats == nullptr) return;
    // Judged by the level at removal, not at placing. A level change in between must have been
    // entered through AddNumberOfMaxLevelBuildings for the count to balance.
    if (IsAtMaximumLevel(*tile, *properties))
        stats->SetMaxLevelBuildingCount(AddInt(stats->MaxLevelBuildingCount(), -1));
    if (tile->StatisticsKind() == StatisticsBuildingKind::Decoration)
        stats->SetDecorationsCount(AddInt(stats->DecorationsCount(), -1));
}

// ---- Roads

void GameStats::AddRoads(const IStatisticsTile& road, std::int32_t sign) {
    // The sign is 1 for building and -1 for removing, so a road of 3 units moves both the
    // game-wide and the island's count by 3 in the same direction.
    const std::int32_t units = sign * road.StatisticsRoadUnits();
    SetNumberOfRoadsBuilt(AddInt(NumberOfRoadsBuilt(), units));
    if (KorIslandStats* stats = GetIslandStats(_islandId)) stats->SetRoadCount(AddInt(stats->RoadCount(), units));
}

void GameStats::OnRoadBuilt(const IStatisticsTile* road) {
    if (road != nullptr) AddRoads(*road, 1);
}

void GameStats::OnRoadRemoved(const IStatisticsTile* road) {
    if (road != nullptr) AddRoads(*road, -1);
}

void GameStats::OnRoadsApplied(std::int32_t added, std::int32_t removed) {
    // Changes no counter. The total is reported as it stands, so the single roads must have gone
    // through OnRoadBuilt and OnRoadRemoved before for it to include them.
    Analytics::RoadsChanged(added, removed, NumberOfRoadsBuilt());
}

// ---- Unlocked land

void GameStats::OnNewBlockUnlocked(const IStatisticsGrid& grid, GridIndex blockOrigin, GridSize blockSize) {
    // Walks the block cell by cell from its origin: a block of 4 by 4 adds up to 16 cells, and a
    // size of zero adds none.
    for (std::int32_t i = 0; i < blockSize.u; ++i) {
        for (std::int32_t j = 0; j < blockSize.v; ++j) {
            // A block at the far edge may reach past the grid; those cells do not exist.
            if (const auto surface = grid.StatisticsCellSurface(blockOrigin.u + i, blockOrigin.v + j))
                AddGridElementUnlocked(*surface);
        }
    }
}

void GameStats::AddGridElementUnlocked(SurfaceType surfaceType) {
    // Tested before both counters, so that the total and the counts per surface grow together.
    if (surfaceType == SurfaceType::None) return;
    SetNumberOfUnlockedElements(AddInt(NumberOfUnlockedElements(), 1));
    const std::string name = ToString(surfaceType);
    SetSubCount(UnlockedSurfaceTypeCountsKey, name, AddInt(GetSubCount(UnlockedSurfaceTypeCountsKey, name), 1));
}

std::int32_t GameStats::GetSurfaceTypeElementsUnlocked(SurfaceType surfaceType) const {
    return GetSubCount(UnlockedSurfaceTypeCountsKey, ToString(surfaceType));
}

void GameStats::AddNumberOfMaxLevelBuildings(std::int32_t delta) {
    // For level changes of a building that stays in place, which the built and removed handlers do
    // not see. The delta may be negative.
    KorIslandStats* stats = GetIslandStats(_islandId);
    if (stats == nullptr) {
        Log::Error("islandStats is null can't add max level building to MaxLevelBuildingCount");
        return;
    }
    stats->SetMaxLevelBuildingCount(AddInt(stats->MaxLevelBuildingCount(), delta));
}

// ---- Building counts by kind

std::int32_t GameStats::GetSubCount(std::string_view dictionary, std::string_view name) const {
    // A name that was not counted yet reads as 0, so callers can add to it without creating it
    // first.
    return _storage.GetStorageDict(dictionary).Get<std::int32_t>(name, 0);
}

void GameStats::SetSubCount(std::string_view dictionary, std::string_view name, std::int32_t value) const {
    // The method can be const because the value goes into a dictionary obtained from _storage and
    // no member is assigned.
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
    // Held at zero, so removing a building whose cash purchase was not counted gives 0 instead of
    // -1. RemoveBuilding has no such floor.
    SetSubCount(CashCountKey, objectName, std::max(0, AddInt(CashCount(objectName), -1)));
}

std::int32_t GameStats::NumberOf(std::string_view objectName) const { return GetSubCount(NumberOfKey, objectName); }

std::int32_t GameStats::CashCount(std::string_view objectName) const { return GetSubCount(CashCountKey, objectName); }

// ---- Totals and score

std::int32_t GameStats::GetUniqueBuildingTypeCount() const {
    std::int32_t count = 0;
    // A name stays in the dictionary after its last building is removed, so entries at 0 must be
    // passed over: counts of 2, 0 and 1 give 2 types.
    for (const auto& [name, number] : _storage.GetDictionary<std::int32_t>(NumberOfKey))
        if (number > 0) ++count;
    return count;
}

namespace {

// Reads the stored data of all islands, not just the current one, and skips those without an
// entry. The sum is kept in 64 bits and clamped once at the end, so adding cannot overflow.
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
    // Each count is widened before it is weighted, as 5,000,000 times 500 would already exceed 32
    // bits. With 2 islands, 10 types, 4 buildings at maximum level, 8 decorations and 100 roads
    // the score is 1000 + 1500 + 200 + 200 + 500 = 3400. The building, decoration and road numbers
    // are current holdings, so removing something can lower the score.
    const std::int64_t score = static_cast<std::int64_t>(NumberOfIslandsUnlocked()) * 500 +
                               static_cast<std::int64_t>(GetUniqueBuildingTypeCount()) * 150 +
                               static_cast<std::int64_t>(TotalNumberOfMaxLevelBuildings()) * 50 +
                               static_cast<std::int64_t>(TotalNumberOfDecorations()) * 25 +
                               static_cast<std::int64_t>(TotalNumberOfRoads()) * 5;
    return statistics::Clamp32(score);
}

}  // namespace kor
