#include "islands/grid/GridElement.h"

#include "islands/grid/IsometricGrid.h"

namespace kor {

GridElement::GridElement(IsometricGrid* grid, GridIndex index, SurfaceType type)
    : _index(index), _grid(grid), _origin(IsometricGrid::OriginOf(index)), _type(type) {}

void GridElement::SetColor(engine::Color color) {
    if (color == _color) return;
    _color = color;
}

void GridElement::SetUnlocked(bool unlocked) {
    if (unlocked == _unlocked) return;
    _unlocked = unlocked;
    UnlockedChangedEvent.Invoke(unlocked);
}

}  // namespace kor
