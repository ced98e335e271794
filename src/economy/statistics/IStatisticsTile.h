// What the statistics read of a tile on an island's grid. The grid's tiles answer for their anchor,
// footprint and surface (islands), roads for their road units and buildings for what makes them
// counted (buildings), so the statistics name neither.
#pragma once

#include <cstdint>

#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/GridSize.h"
#include "foundation/config/tiles/SurfaceType.h"

namespace kor {

class BuildingProperties;

// The building kinds whose new copies the statistics count apart.
enum class StatisticsBuildingKind { None, Commercial, Residential, Community, Decoration };

class IStatisticsTile {
public:
    virtual ~IStatisticsTile() = default;

    // The anchor cell.
    virtual GridIndex StatisticsAnchor() const = 0;
    // The footprint of the tile's configuration; (0, 0) without one.
    virtual GridSize StatisticsFootprint() const = 0;
    // The surface of the grid's cell at the anchor; None while the tile is not on a grid.
    virtual SurfaceType StatisticsSurface() const = 0;
    // A road's units: 1 for a single kind of traffic, 2 for a crossing; 0 for a tile that is no road.
    virtual std::int32_t StatisticsRoadUnits() const { return 0; }
    // The configuration of a building of the game's own kinds; none for other tiles (and for such a
    // building without one).
    virtual const BuildingProperties* StatisticsBuildingProperties() const { return nullptr; }
    virtual StatisticsBuildingKind StatisticsKind() const { return StatisticsBuildingKind::None; }
    virtual bool StatisticsBuiltWithCash() const { return false; }
    virtual std::int32_t StatisticsLevel() const { return 0; }
};

}  // namespace kor
