// What the statistics read of an island's grid: the surface of a cell and the tiles placed on it.
// The islands' grid implements it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/statistics/IStatisticsTile.h"
#include "foundation/config/tiles/SurfaceType.h"

namespace kor {

class IStatisticsGrid {
public:
    virtual ~IStatisticsGrid() = default;

    // The surface of the cell (u, v); none for a cell outside the grid.
    virtual std::optional<SurfaceType> StatisticsCellSurface(std::int32_t u, std::int32_t v) const = 0;
    // Every tile on the grid once, found at its anchor cell, in the grid's cell order (v, then u).
    virtual std::vector<const IStatisticsTile*> StatisticsTiles() const = 0;
};

}  // namespace kor
