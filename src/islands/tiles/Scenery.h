// A plain tile for trees, rocks, reeds and other decoration placed on locked land.
#pragma once

#include "islands/tiles/GridTile.h"

namespace kor {

class Scenery : public GridTile {};

}  // namespace kor
