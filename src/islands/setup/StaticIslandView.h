// Shows one island in the game scene as it stands in the save: its ground drawn from its layout,
// its grid with the stored tiles, and an orthographic camera fixed over the land the player owns
// from the start. It is the
// game scene's island until the islands view loads islands behind the scene transition (with the
// camera operators and touch input); it neither moves nor reacts to taps.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "foundation/storage/StorageDictionary.h"
#include "economy/properties/IslandId.h"
#include "islands/tiles/GridTileContext.h"

namespace engine {
class Camera;
}

namespace kor {

class IsometricGrid;
class SpriteLibrary;

class StaticIslandView : public engine::Component {
public:
    // The camera's least half-height in world units: at 720 pixels a cell's diamond is 100 x 50 pixels.
    static constexpr float OrthographicSize = 360;

    StaticIslandView();
    ~StaticIslandView() override;

    // Loads the island's layout and builds the island under this object from the island's part of
    // the save (the game root's "Island01" and so on). False (after an error) without a layout.
    bool Show(IslandId island, StorageDictionary islandStorage, const GridTileContext& context);

    IsometricGrid* Grid() const { return _grid; }
    engine::Camera* Camera() const { return _camera; }

private:
    std::unique_ptr<SpriteLibrary> _sprites;
    IsometricGrid* _grid = nullptr;     // a component of a child object
    engine::Camera* _camera = nullptr;  // a component of a child object
};

}  // namespace kor
