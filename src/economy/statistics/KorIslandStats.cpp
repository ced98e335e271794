#include "economy/statistics/KorIslandStats.h"

#include "buildings/Building.h"
#include "buildings/KorBuilding.h"
#include "buildings/KorDecoration.h"
#include "islands/IsometricGrid.h"
#include "islands/IsometricIsland.h"
#include "islands/Road.h"

namespace kor {

void KorIslandStats::PopuplateStats(const IsometricIsland& island) const {
    SetRoadCount(CountRoadsOn(island));
    SetDecorationsCount(CountDecorationsOn(island));
    SetMaxLevelBuildingCount(CountMaxLevelBuildings(island));
}

std::int32_t KorIslandStats::CountRoadsOn(const IsometricIsland& island) {
    const IsometricGrid* grid = island.IsometricGrid();
    if (grid == nullptr) return 0;
    std::int32_t count = 0;
    const GridSize size = grid->Size();
    for (std::int32_t v = 0; v < size.v; ++v) {
        for (std::int32_t u = 0; u < size.u; ++u) {
            const auto* road = dynamic_cast<const Road*>((*grid)(u, v).Tile());
            // A road counts once, at its anchor, with the weight the road handlers give it.
            if (road != nullptr && road->Index() == GridIndex(u, v)) count += road->IsNormalRoad() ? 1 : 2;
        }
    }
    return count;
}

std::int32_t KorIslandStats::CountDecorationsOn(const IsometricIsland& island) {
    std::int32_t count = 0;
    for (const Building* building : island.BuildingsOnIsland())
        if (dynamic_cast<const KorDecoration*>(building) != nullptr) ++count;
    return count;
}

std::int32_t KorIslandStats::CountMaxLevelBuildings(const IsometricIsland& island) {
    std::int32_t count = 0;
    for (const Building* building : island.BuildingsOnIsland()) {
        const auto* korBuilding = dynamic_cast<const KorBuilding*>(building);
        if (korBuilding == nullptr || korBuilding->BuildingProperties() == nullptr) continue;
        const std::int32_t maximum = korBuilding->BuildingProperties()->MaximumLevel();
        if (maximum > 1 && korBuilding->CurrentLevel() == maximum) ++count;
    }
    return count;
}

}  // namespace kor
