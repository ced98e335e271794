/*
 * Answers a cell's surface and unlocked state from the grid's model, so the cell keeps no copy of
 * them; the overlay colour is held in the cell itself.
 */
#include "islands/grid/GridElement.h"

#include "islands/grid/IsometricGrid.h"

namespace kor {

GridElement::GridElement(IsometricGrid* grid, GridIndex index)
    : _index(index), _grid(grid), _origin(IsometricGrid::OriginOf(index)) {}

SurfaceType GridElement::Type() const { return _grid->Model().Surface(_index); }

void GridElement::SetType(SurfaceType type) { _grid->Model().SetSurface(_index, type); }

bool GridElement::Unlocked() const { return _grid->Model().Unlocked(_index); }

void GridElement::SetColor(engine::Color color) {
    if (color == _color) return;
    _color = color;
}

void GridElement::SetUnlocked(bool unlocked) {
    // Setting the present value again stores nothing and raises no event.
    if (unlocked == Unlocked()) return;
    _grid->Model().SetUnlocked(_index, unlocked);
    UnlockedChangedEvent.Invoke(unlocked);
}

}  // namespace kor
