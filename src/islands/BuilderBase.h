// The build mode as the island sees it: it announces every tile it puts on the grid, with whether
// the building is newly acquired (true) or moved or placed again (false). The buildings' Builder is
// the build mode itself; the island bootstrapper adds it through the factory the start-up gives
// (Services::addBuilder) and hands it the island's parts here.
#pragma once

#include "engine/core/Component.h"
#include "foundation/messaging/Event.h"
#include "foundation/config/tiles/GridIndex.h"
#include "islands/tiles/GridTile.h"
#include "islands/tiles/GridTileContext.h"

namespace kor {

class IslandCameraOperator;
class IslandInput;
class IsometricGrid;
class GridTileProperties;
class GridTileTemplate;
class OverlayManager;

class BuilderBase : public engine::Component {
public:
    using BuildingBuiltEventHandler = Callback<void(GridTile* building, bool isNewBuilding)>;

    // The parts of one island the build mode works on; none is owned, all outlive the builder (they
    // are components of the same island). Camera, input and overlay may be null (a test, a visit).
    struct Collaborators {
        IsometricGrid* grid = nullptr;
        GridTileContext tiles;
        IslandCameraOperator* cameraOperator = nullptr;
        IslandInput* islandInput = nullptr;
        OverlayManager* overlayManager = nullptr;
    };

    // Called once by the island bootstrapper after the grid is set up. Nothing at this level.
    virtual void Initialize(const Collaborators& collaborators) { (void)collaborators; }

    // The game's own placements (scenery, chests, the airship platform) go through the build mode so
    // that it tests the fit and announces the tile like any other: makes a tile from the template
    // and places it; false, nothing placed, when it does not fit. Without a build mode (this base)
    // nothing is placed.
    virtual bool BuildAt(const GridTileTemplate& tileTemplate, const GridTileProperties& properties, GridIndex index,
                         bool mirrored, bool forced, bool serialize) {
        (void)tileTemplate, (void)properties, (void)index, (void)mirrored, (void)forced, (void)serialize;
        return false;
    }

    // Raised after the build mode put a tile on the grid itself (a move, a building from the
    // warehouse, the game's own tiles); the statistics count it from here. A building bought in the
    // shop is placed, counted and announced by its placement command (the city model's
    // TileAddedEvent, the grid's GridTileAddedEvent) instead.
    Event<void(GridTile* building, bool isNewBuilding)> BuildingBuiltEvent;
};

}  // namespace kor
