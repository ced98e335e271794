// The build mode as the island sees it: it announces every tile it puts on the grid, with whether
// the building is newly acquired (true) or moved or placed again (false). The buildings' Builder is
// the build mode itself.
#pragma once

#include "engine/core/Component.h"
#include "foundation/messaging/Event.h"
#include "islands/tiles/GridTile.h"

namespace kor {

class BuilderBase : public engine::Component {
public:
    using BuildingBuiltEventHandler = Callback<void(GridTile* building, bool isNewBuilding)>;

    // Raised after the tile is on the grid.
    Event<void(GridTile* building, bool isNewBuilding)> BuildingBuiltEvent;
};

}  // namespace kor
