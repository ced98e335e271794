/*
 * Recounts an island from scratch and stores three totals. PopuplateStats runs the static counters
 * in turn and writes each result through its setter, replacing the old number rather than adding
 * to it. Roads are summed over the grid's tiles, while the other two counts come from the island's
 * building list.
 */
#include "economy/statistics/KorIslandStats.h"

#include "economy/properties/BuildingProperties.h"

namespace kor {

void KorIslandStats::PopuplateStats(const IStatisticsIsland& island) const {
    SetRoadCount(CountRoadsOn(island));
    SetDecorationsCount(CountDecorationsOn(island));
    SetMaxLevelBuildingCount(CountMaxLevelBuildings(island));
}

std::int32_t KorIslandStats::CountRoadsOn(const IStatisticsIsland& island) {
    const IStatisticsGrid* grid = island.StatisticsGrid();
    if (grid == nullptr) return 0;
    std::int32_t count = 0;
    // A road counts once, at its anchor, with the weight the road handlers give it.
    for (const IStatisticsTile* tile : grid->StatisticsTiles()) count += tile->StatisticsRoadUnits();
    return count;
}

std::int32_t KorIslandStats::CountDecorationsOn(const IStatisticsIsland& island) {
    std::int32_t count = 0;
    for (const IStatisticsTile* building : island.StatisticsBuildings())
        if (building->StatisticsKind() == StatisticsBuildingKind::Decoration) ++count;
    return count;
}

std::int32_t KorIslandStats::CountMaxLevelBuildings(const IStatisticsIsland& island) {
    std::int32_t count = 0;
    for (const IStatisticsTile* building : island.StatisticsBuildings()) {
        const BuildingProperties* properties = building->StatisticsBuildingProperties();
        // Without a configuration there is no maximum to reach.
        if (properties == nullptr) continue;
        const std::int32_t maximum = properties->MaximumLevel();
        // Single-level buildings are left out: a maximum of 1 does not count, while level 3 of 3
        // does and 2 of 3 does not.
        if (maximum > 1 && building->StatisticsLevel() == maximum) ++count;
    }
    return count;
}

}  // namespace kor
