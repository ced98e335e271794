// Base of everything placed on an island's grid (buildings, roads, scenery, signs, chests, the
// airship platform): its configuration, with the footprint, and its anchor cell, the cell with the
// largest u and v of the footprint. The grid that holds the tile sets the anchor when it places it.
// It answers the statistics for its place, footprint and surface (IStatisticsTile).
#pragma once

#include "economy/statistics/IStatisticsTile.h"
#include "engine/core/Component.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/config/tiles/GridIndex.h"

namespace kor {

class GridElement;
class IsometricGrid;

class GridTile : public engine::Component, public IStatisticsTile {
public:
    // The tile's configuration (not owned: the registry keeps it for the whole game).
    const GridTileProperties* Properties() const { return _properties; }
    void SetProperties(const GridTileProperties* properties) { _properties = properties; }

    GridIndex Index() const { return _index; }
    void SetIndex(GridIndex index) { _index = index; }

    // The grid holding the tile, or none while it is not placed.
    IsometricGrid* Grid() const { return _isometricGrid; }

    // The grid's cell at the anchor, or none while the tile is not on a grid.
    GridElement* Element() const;

    // A building (buildings/Building answers true): the island keeps a list of these.
    virtual bool IsBuilding() const { return false; }

    GridIndex StatisticsAnchor() const override { return _index; }
    GridSize StatisticsFootprint() const override { return _properties != nullptr ? _properties->Size() : GridSize(); }
    SurfaceType StatisticsSurface() const override;

private:
    friend class IsometricGrid;

    const GridTileProperties* _properties = nullptr;  // not owned
    IsometricGrid* _isometricGrid = nullptr;          // not owned; set by the grid
    GridIndex _index;
};

}  // namespace kor
