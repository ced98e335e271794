// Places the scenery of an island's land once, the first time the island is loaded: for every
// locked land block it scatters the block's number of scenery items over random free cells, each
// item chosen at random among the scenery that fits the cell's surface. The items are ordinary
// tiles stored with the grid; this only remembers (in the island's "SceneryManager" dictionary) that
// placement has happened. Unlocking a block clears its scenery (KorExpansions).
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/config/tiles/SurfaceType.h"
#include "foundation/storage/StorageDictionary.h"
#include "islands/tiles/GridTileContext.h"

namespace kor {

class BuilderBase;
class GridTileProperties;
class IsometricGrid;
class KorExpansions;

class KorSceneryManager : public engine::Component {
public:
    static constexpr std::string_view SceneryTimestampKey = "SceneryTimestamp";
    static constexpr std::string_view InitialSceneryPlacedKey = "InitialSceneryIsPlaced";

    KorSceneryManager() { SetReceivesFrameCalls(false); }

    // The surface on which only scenery made for exactly that surface may stand (None: no such
    // surface).
    void SetExclusiveElementType(SurfaceType type) { _exclusiveElementType = type; }
    // The island's build mode (not owned; a component of the same island), set before Initialize:
    // the items are then placed through it, forced and saved. Without one they go straight onto the
    // grid.
    void SetBuilder(BuilderBase* builder) { _builder = builder; }

    // Keeps the collaborators (components of the island; the configuration outlives it), reads the
    // stored flag, keeps the items that can occur on the island, and places the scenery if it has
    // not been placed yet.
    void Initialize(StorageDictionary storage, IsometricGrid& isometricGrid, KorExpansions& expansions,
                    const std::vector<const GridTileProperties*>& sceneryProperties, const GridTileContext& context);

    // One fitting item for the surface, chosen uniformly, or none.
    const GridTileProperties* GetPropertiesForType(SurfaceType type);
    bool HavePrefabForType(SurfaceType type) { return GetPropertiesForType(type) != nullptr; }
    bool InitialSceneryPlaced() const { return _initialSceneryPlaced; }
    std::int64_t SceneryTimestamp() const { return _sceneryTimestamp; }

    void Serialize() const;

private:
    void PlaceInitialScenery();
    const std::vector<const GridTileProperties*>& FittingFor(SurfaceType type);

    engine::Handle<IsometricGrid> _isometricGrid;
    engine::Handle<KorExpansions> _expansions;
    GridTileContext _context;
    SurfaceType _exclusiveElementType = SurfaceType::None;
    std::vector<const GridTileProperties*> _sceneryProperties;
    std::map<SurfaceType, std::vector<const GridTileProperties*>> _availablePrefabs;
    std::int64_t _sceneryTimestamp = 0;  // ticks of the trusted UTC time of placement
    bool _initialSceneryPlaced = false;
    BuilderBase* _builder = nullptr;  // not owned
    StorageDictionary _storage;
};

}  // namespace kor
