// The ground of a loaded island drawn from its layout: every cell's surface picture with the edge
// and shore overlays its neighbours call for (content/sprites/README.md), on the "IslandGround"
// sorting layer below the tiles. Without background pictures it draws every cell, the sea's too; over
// a layout's background pictures it draws only the land cells, the pictures showing the sea, shallows
// and reefs around and between them: the land stays as sharp as the cells' pictures while the sea,
// which needs no detail, costs a few small tiles instead of a picture per water cell.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "islands/setup/IslandSetup.h"

namespace kor {

class SpriteLibrary;

class IslandGround : public engine::Component {
public:
    static constexpr std::string_view GroundLayer = "IslandGround";

    IslandGround() { SetReceivesFrameCalls(false); }

    // The project's sorting layers, back to front: the island's ground, the default layer, the grid's
    // tiles and the building preview.
    static void RegisterSortingLayers();

    // Creates the pictures under this object (the grid's object: its plane is the grid's). The
    // library is not owned and must outlive the ground. Returns the number of pictures made. With
    // `landOnly` the water and open-sea cells get none (a background picture lies under the land).
    std::size_t Build(const IslandSetup& layout, SpriteLibrary& sprites, bool landOnly = false);
    // The pictures of one row of cells (v), as Build makes them: an island's opening makes the ground
    // row by row over frames.
    std::size_t BuildRow(const IslandSetup& layout, SpriteLibrary& sprites, std::int32_t v, bool landOnly = false);

    // Whether every point of a rectangle of the grid's plane lies on a land cell (not water, not open
    // sea, not outside the grid), whose pictures cover it: sampled more finely than a cell's diamond.
    static bool CoversRect(const IslandSetup& layout, const engine::Rect& rect);

    // The picture names of one cell, in drawing order (surface, edge, shore); none for a cell outside.
    static std::vector<std::string> PicturesOf(const IslandSetup& layout, std::int32_t u, std::int32_t v);
};

}  // namespace kor
