// One cell of an island's grid: its index, the surface the island layout gives it, the tile that
// occupies it, whether it lies in an unlocked land block and its overlay colour. Owned by its grid.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "foundation/messaging/Event.h"
#include "foundation/config/tiles/SurfaceType.h"
#include "foundation/config/tiles/GridIndex.h"

namespace kor {

class GridTile;
class IsometricGrid;

class GridElement {
public:
    using UnlockedChangedEventHandler = Callback<void(bool unlocked)>;

    // Tile none, locked, transparent; the origin is the bottom corner of the cell's diamond.
    GridElement(IsometricGrid* grid, GridIndex index, SurfaceType type);
    GridElement(const GridElement&) = delete;
    GridElement& operator=(const GridElement&) = delete;
    GridElement(GridElement&&) = default;
    GridElement& operator=(GridElement&&) = default;

    GridIndex Index() const { return _index; }
    IsometricGrid* Grid() const { return _grid; }
    // The bottom corner of the cell's diamond in the grid's plane (the position of the grid point
    // (u + 1, v + 1)).
    engine::Vector2 Origin() const { return _origin; }

    // The tile occupying the cell, or none (not owned: the tile is a component of its own object).
    GridTile* Tile() const { return _tile; }
    void SetTile(GridTile* tile) { _tile = tile; }

    SurfaceType Type() const { return _type; }
    void SetType(SurfaceType type) { _type = type; }

    engine::Color Color() const { return _color; }
    // Stores a different colour; the grid overlay that shows it reads the cells' colours.
    void SetColor(engine::Color color);

    bool Unlocked() const { return _unlocked; }
    // A different value is stored first and then announced.
    void SetUnlocked(bool unlocked);
    void FireUnlockedChangedEvent() { UnlockedChangedEvent.Invoke(_unlocked); }

    Event<void(bool unlocked)> UnlockedChangedEvent;

private:
    GridIndex _index;
    engine::Color _color = engine::Color::Clear();
    GridTile* _tile = nullptr;
    bool _unlocked = false;
    IsometricGrid* _grid;
    engine::Vector2 _origin;
    SurfaceType _type;
};

}  // namespace kor
