// One cell of an island's grid as the view shows it: its index, the tile component that occupies it
// and its overlay colour; its surface and whether it lies in an unlocked land block are the city
// model's (the grid's CityGrid), read and written through here. Owned by its grid.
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

    // Tile none, transparent; the origin is the bottom corner of the cell's diamond.
    GridElement(IsometricGrid* grid, GridIndex index);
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

    SurfaceType Type() const;
    void SetType(SurfaceType type);

    engine::Color Color() const { return _color; }
    // Stores a different colour; the grid overlay that shows it reads the cells' colours.
    void SetColor(engine::Color color);

    bool Unlocked() const;
    // A different value is stored (in the model) first and then announced.
    void SetUnlocked(bool unlocked);
    void FireUnlockedChangedEvent() { UnlockedChangedEvent.Invoke(Unlocked()); }

    Event<void(bool unlocked)> UnlockedChangedEvent;

private:
    GridIndex _index;
    engine::Color _color = engine::Color::Clear();
    GridTile* _tile = nullptr;
    IsometricGrid* _grid;  // not owned: the grid that owns the cell
    engine::Vector2 _origin;
};

}  // namespace kor
