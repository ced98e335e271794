// One cell of an island's grid: its index, the surface the island layout gives it and the tile that
// occupies it. Owned by its grid.
#pragma once

#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/SurfaceType.h"

namespace kor {

class GridTile;
class IsometricGrid;

class GridElement {
public:
    GridElement(IsometricGrid* grid, GridIndex index, SurfaceType type) : _index(index), _grid(grid), _type(type) {}

    GridIndex Index() const { return _index; }
    IsometricGrid* Grid() const { return _grid; }

    // The tile occupying the cell, or none (not owned: the tile is a component of its own object).
    GridTile* Tile() const { return _tile; }
    void SetTile(GridTile* tile) { _tile = tile; }

    SurfaceType Type() const { return _type; }
    void SetType(SurfaceType type) { _type = type; }

private:
    GridIndex _index;
    GridTile* _tile = nullptr;
    IsometricGrid* _grid;
    SurfaceType _type;
};

}  // namespace kor
