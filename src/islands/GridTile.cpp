/*
 * Finds the grid cell under a tile's anchor and its surface, answering null or None when there is
 * no such cell.
 */
#include "islands/GridTile.h"

#include "islands/IsometricGrid.h"

namespace kor {

GridElement* GridTile::Element() const {
    if (_isometricGrid == nullptr || !_isometricGrid->IsWithinBounds(_index)) return nullptr;
    return &(*_isometricGrid)[_index];
}

SurfaceType GridTile::StatisticsSurface() const {
    const GridElement* element = Element();
    return element != nullptr ? element->Type() : SurfaceType::None;
}

}  // namespace kor
