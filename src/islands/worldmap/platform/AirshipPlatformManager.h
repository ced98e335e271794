// Places the airship's platform on an island once over the whole game, at the cell the island's
// layout names, choosing the first configured platform whose surface fits the cell (any land, or that
// surface exactly); the tile then stays in the island's grid save. The first placement plays the
// airship's arrival. A tap on the platform takes the player back to the world map.
//
// Stored in the island's "AirshipPlatformManager": "PlatformPlacedKey" (boolean).
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/config/tiles/GridIndex.h"
#include "islands/tiles/GridTileContext.h"

namespace engine {
class PointerEventData;
}  // namespace engine

namespace kor {

class AirshipPlatform;
class BuilderBase;
class GridTileProperties;
class IslandCameraOperator;
class IslandInput;
class IslandSetup;
class IslandsManager;
class IsometricGrid;
class IsometricIsland;
class WorldMap;

class AirshipPlatformManager : public engine::Component {
public:
    static constexpr std::string_view PlatformPlacedKey = "PlatformPlacedKey";

    // What the manager works with (not owned; they outlive the island). Without the islands manager
    // or the world map the platform is placed but has no cinematic and no way back to the map.
    struct Collaborators {
        IsometricGrid* grid = nullptr;
        IslandInput* islandInput = nullptr;
        IslandCameraOperator* cameraOperator = nullptr;
        IsometricIsland* island = nullptr;
        IslandsManager* islandsManager = nullptr;
        WorldMap* worldMap = nullptr;
        GridTileContext tiles;
        // The build mode that places the platform (it tests the fit and announces it like any tile);
        // none: the platform goes straight onto the grid.
        BuilderBase* builder = nullptr;
    };

    AirshipPlatformManager() { SetReceivesFrameCalls(false); }

    // Reads whether the platform stands already and places it when it does not.
    void Initialize(StorageDictionary storage, const IslandSetup& islandSetup, const Collaborators& collaborators,
                    const std::vector<const GridTileProperties*>& airshipPlatforms);
    StorageDictionary Serialize();

    bool PlatformPlaced() const { return _platformPlaced; }
    GridIndex PlatformIndex() const { return _platformIndex; }
    // The platform standing at the layout's cell, or none.
    AirshipPlatform* Platform() const;

protected:
    void OnDestroy() override;

private:
    bool PlacePlatform(const std::vector<const GridTileProperties*>& airshipPlatforms);
    void OnPointerClick(engine::PointerEventData& eventData);

    StorageDictionary _storage;
    GridIndex _platformIndex = GridIndex::Invalid();
    Collaborators _collaborators;
    engine::Handle<IsometricGrid> _grid;
    engine::Handle<IslandInput> _islandInput;
    bool _platformPlaced = false;
};

}  // namespace kor
