/*
 * Builds the airship's cinematic as part of setting up its tile and passes later calls on to it.
 * Initialize has to run first: until then the handle is empty, and the two forwarding methods do
 * nothing.
 */
#include "islands/worldmap/platform/AirshipPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/IsometricIsland.h"
#include "islands/worldmap/platform/AirshipCinematic.h"

namespace kor {

void AirshipPlatform::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                                 const GridTileProperties* properties, std::optional<GridIndex> index) {
    GridTile::Initialize(std::move(storage), isometricGrid, context, properties, index);
    // A repeated Initialize keeps the cinematic already built, as a second one would draw another
    // airship over the same platform. The check follows the base call, so the tile itself is still
    // set up again.
    if (_cinematic.Get() != nullptr) return;
    // Drawn over the platform's own picture.
    AirshipCinematic& cinematic =
        AirshipCinematic::Build(GetTransform(), _sprites, GetGameObject().GetComponent<engine::SpriteRenderer>());
    _cinematic = &cinematic;
}

void AirshipPlatform::InitializeCinematic(IslandsManager& islandsManager, WorldMap& worldMap) {
    if (AirshipCinematic* cinematic = _cinematic.Get()) cinematic->Initialize(islandsManager, worldMap);
}

void AirshipPlatform::StartCinematic(IsometricIsland* island, IslandInput* islandInput,
                                     IslandCameraOperator* cameraOperator, OverlayManager* overlayManager) {
    if (AirshipCinematic* cinematic = _cinematic.Get())
        cinematic->StartCinematic(island, islandInput, cameraOperator, overlayManager);
}

}  // namespace kor
