// The grid tile where the airship moors on an island. It carries the airship's cinematic on the
// island (AirshipCinematic); the platform manager hands it the islands view's collaborators once it
// stands on the grid, whether it was just built or restored from the island's save.
#pragma once

#include "engine/core/Handle.h"

namespace engine {
class Sprite;
}  // namespace engine
#include "islands/tiles/GridTile.h"
#include "islands/worldmap/platform/AirshipCinematic.h"

namespace kor {

class IslandCameraOperator;
class IslandInput;
class IslandsManager;
class IsometricIsland;
class OverlayManager;
class WorldMap;

class AirshipPlatform : public GridTile {
public:
    // The pictures of the moored airship and its cinematic (not owned; none: nothing is drawn).
    explicit AirshipPlatform(AirshipCinematic::Sprites sprites = {}) : _sprites(sprites) {}

    // The base's initialisation, then its cinematic on a child object.
    void Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                    const GridTileProperties* properties, std::optional<GridIndex> index) override;

    // Connects the cinematic to the game (not owned; they outlive the island).
    void InitializeCinematic(IslandsManager& islandsManager, WorldMap& worldMap);
    // The first arrival on this island: the cinematic plays, holding the island's taps and camera.
    void StartCinematic(IsometricIsland* island, IslandInput* islandInput, IslandCameraOperator* cameraOperator,
                        OverlayManager* overlayManager = nullptr);
    AirshipCinematic* Cinematic() const { return _cinematic.Get(); }

private:
    AirshipCinematic::Sprites _sprites;  // not owned
    engine::Handle<AirshipCinematic> _cinematic;
};

}  // namespace kor
