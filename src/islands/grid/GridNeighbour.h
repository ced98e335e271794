// The cell one step away from a cell in a Direction: u + 1 for NW, else u - 1 for SE; v + 1 for NE,
// else v - 1 for SW. A combined direction moves along both axes (NW wins over SE, NE over SW). No
// bounds check. The direction names are the game's labels for the grid axes: NW (+u) runs right
// and down on the screen.
#pragma once

#include "islands/Direction.h"
#include "foundation/config/tiles/GridIndex.h"

namespace kor {

GridIndex GetNeighbour(GridIndex index, Direction direction);

}  // namespace kor
