/*
 * Puts the airship's platform into an island's grid, connects it to the game and turns a tap on it
 * into closing the island. Initialize reads the stored flag, tries a placement if it is false,
 * then looks the platform up in the grid, so a new tile and a restored one are connected the same
 * way. No pointer to the tile is kept: Platform() finds it afresh through the grid handle and the
 * layout's cell. OnDestroy undoes the tap subscription.
 */
#include "islands/worldmap/platform/AirshipPlatformManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/events/PointerEventData.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/utilities/EnumExtensions.h"
#include "islands/BuilderBase.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/input/IslandInput.h"
#include "islands/input/TilePicking.h"
#include "islands/setup/IslandSetup.h"
#include "islands/setup/IslandsManager.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/worldmap/platform/AirshipPlatform.h"

namespace kor {

void AirshipPlatformManager::Initialize(StorageDictionary storage, const IslandSetup& islandSetup,
                                        const Collaborators& collaborators,
                                        const std::vector<const GridTileProperties*>& airshipPlatforms) {
    _storage = std::move(storage);
    _platformIndex = islandSetup.AirshipIndex();
    _collaborators = collaborators;
    _grid = collaborators.grid;
    _islandInput = collaborators.islandInput;
    _platformPlaced = _storage.Get<bool>(PlatformPlacedKey, false);
    bool placedNow = false;
    if (!_platformPlaced) {
        // The flag is set after success alone, so a failed placement is tried again the next time
        // the island is initialised from its storage.
        if (PlacePlatform(airshipPlatforms)) {
            _platformPlaced = true;
            placedNow = true;
            _storage.Set(PlatformPlacedKey, true);
        } else {
            engine::Log::Error("Unable to build the Hot Air Balloon Platform");
        }
    }
    AirshipPlatform* platform = Platform();
    if (platform != nullptr && collaborators.islandsManager != nullptr && collaborators.worldMap != nullptr) {
        platform->InitializeCinematic(*collaborators.islandsManager, *collaborators.worldMap);
    }
    if (IslandInput* input = _islandInput.Get()) {
        input->PointerClickEvent +=
            Callback<void(engine::PointerEventData&)>::Bind(this, &AirshipPlatformManager::OnPointerClick);
    }
    // The arrival comes last because the cinematic needs its collaborators from
    // InitializeCinematic first. A platform restored from the save leaves placedNow false and
    // skips it.
    if (placedNow && platform != nullptr) {
        platform->StartCinematic(collaborators.island, collaborators.islandInput, collaborators.cameraOperator,
                                 collaborators.tiles.overlayManager);
    }
}

bool AirshipPlatformManager::PlacePlatform(const std::vector<const GridTileProperties*>& airshipPlatforms) {
    IsometricGrid* grid = _grid.Get();
    if (grid == nullptr || !grid->IsWithinBounds(_platformIndex)) return false;
    const SurfaceType surface = (*grid)[_platformIndex].Type();
    const GridTileProperties* chosen = nullptr;
    for (const GridTileProperties* properties : airshipPlatforms) {
        if (properties == nullptr) continue;
        // The list's order decides: on a land cell, an entry for any land listed before one for
        // that exact surface wins.
        if ((properties->SurfaceType() == SurfaceType::AnyTypeOfLand && EnumExtensions::IsLand(surface)) ||
            properties->SurfaceType() == surface) {
            chosen = properties;
            break;
        }
    }
    if (chosen == nullptr || !BuildingsAssetCollection::IsAvailable()) return false;
    const GridTileTemplate* tileTemplate = BuildingsAssetCollection::Instance()->GetAsset(chosen->BaseKey());
    // The earlier bounds check covered the anchor cell; this one covers the whole footprint. Both
    // come before the removal below, so a platform that would not fit clears nothing.
    if (tileTemplate == nullptr || !grid->IsWithinBounds(_platformIndex, chosen->Size())) return false;
    // Built by force through the build mode: scenery on its cells makes way, a player's building does
    // not (the platform then waits for the next visit).
    if (BuilderBase* builder = _collaborators.builder)
        return builder->BuildAt(*tileTemplate, *chosen, _platformIndex, false, true, true);
    // Built by force: whatever stands on its cells (scenery the layout left there) makes way.
    for (std::int32_t dv = 0; dv < chosen->Size().v; ++dv) {
        // With the anchor at (5, 5) and a size of 2 by 2, this visits (5, 5), (4, 5), (5, 4) and
        // (4, 4).
        for (std::int32_t du = 0; du < chosen->Size().u; ++du) {
            // A footprint reaches from its anchor towards lower u and v.
            GridTile* occupant = grid->GetTileAt(GridIndex(_platformIndex.u - du, _platformIndex.v - dv));
            if (occupant == nullptr) continue;
            // The occupant goes by its own index and size, since it may be larger than this cell
            // and reach outside the platform's footprint.
            grid->RemoveAtIndex(occupant->Index(), occupant->Size(), true);
            engine::Object::Destroy(occupant->GetGameObject());
        }
    }
    GridTile& tile = tileTemplate->Instantiate(grid->GetTransform());
    tile.Initialize(StorageDictionary(), grid, _collaborators.tiles, chosen, std::nullopt);
    // A tile the grid refuses belongs to nobody, so it is destroyed here, and false leaves the
    // placement open for another try.
    if (!grid->AddTileAt(tile, _platformIndex, true)) {
        engine::Object::Destroy(tile.GetGameObject());
        return false;
    }
    return true;
}

AirshipPlatform* AirshipPlatformManager::Platform() const {
    IsometricGrid* grid = _grid.Get();
    if (grid == nullptr || !grid->IsWithinBounds(_platformIndex)) return nullptr;
    // The cast gives null for an empty cell as well as for another kind of tile.
    return dynamic_cast<AirshipPlatform*>(grid->GetTileAt(_platformIndex));
}

void AirshipPlatformManager::OnPointerClick(engine::PointerEventData& eventData) {
    AirshipPlatform* platform = Platform();
    if (platform == nullptr || _collaborators.islandsManager == nullptr) return;
    // The platform is known to be non-null here, so a tap that hits no tile cannot match it.
    if (TilePicking::TileAt(eventData.PointerCurrentRaycast.GetGameObject()) != platform) return;
    _collaborators.islandsManager->CloseCurrentIsland();
}

StorageDictionary AirshipPlatformManager::Serialize() {
    _storage.Set(PlatformPlacedKey, _platformPlaced);
    return _storage;
}

void AirshipPlatformManager::OnDestroy() {
    if (IslandInput* input = _islandInput.Get()) {
        input->PointerClickEvent -=
            Callback<void(engine::PointerEventData&)>::Bind(this, &AirshipPlatformManager::OnPointerClick);
    }
    _platformIndex = GridIndex::Invalid();
    _grid = nullptr;
}

}  // namespace kor
