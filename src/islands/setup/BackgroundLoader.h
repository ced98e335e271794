// Lays out an island's background pictures: a grid of tiles of 1024 x 1024 world units, left to
// right in rows of a given width, each row 1024 units below the one before. A picture stored smaller
// than 1024 pixels wide is drawn scaled up to its tile: the shipped tiles are 256 pixels, so an
// island's sea costs a sixteenth of its decoded size at one pixel a unit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "islands/setup/IslandSetup.h"

namespace kor {

class BackgroundLoader : public engine::Component {
public:
    static constexpr float ImageSize = 1024;
    // The side of the pieces a tile is drawn in when the land's cover is known, in world units: a
    // quarter of a tile held the software renderer's scaled images to a few megabytes zoomed in, while
    // smaller pieces (128, 256 units) made zooming frames slower than the cells' sea before (many more
    // images to scale at every new size).
    static constexpr float PieceSize = 512;
    // Whether a rectangle of the loader's parent's space lies wholly under the land's own pictures.
    using Covered = std::function<bool(const engine::Rect&)>;

    BackgroundLoader() { SetReceivesFrameCalls(false); }

    // Where an island's background loader stands: the top-left corner of the camera box, so that the
    // tiles, hanging down and to the right from it, cover the whole box.
    static engine::Vector3 OriginFor(const IslandSetup::Bounds& cameraBox) {
        return {cameraBox.Center.x - cameraBox.Extents.x, cameraBox.Center.y + cameraBox.Extents.y, 0};
    }

    // One child per picture, in order: tile i at (1024 (i mod width), -1024 (i div width)), drawn on
    // `sortingLayer` at `sortingOrder`, scaled so that its picture is 1024 units wide (square pixels).
    // With `covered`, each tile is drawn in pieces of PieceSize units (JPEGLoader::ShowInPieces) and a
    // piece that lies wholly under the land is not drawn. Nothing for an empty list; a width below 1
    // counts as 1.
    void Initialize(const std::vector<std::string>& backgroundImages, std::int32_t width,
                    const std::string& sortingLayer = "Default", int sortingOrder = 0, const Covered& covered = {});
};

}  // namespace kor
