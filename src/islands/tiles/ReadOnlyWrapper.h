// A tile of another player's island on a read-only grid: it looks like the tile its stored entry
// names (the pictures of that tile's template are copied onto it) and keeps the stored entry as it
// came, but has none of that tile's behaviour, so nothing on a visited island earns, reacts to the
// build mode or writes a save. Roads are shown as roads instead (they only draw).
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "foundation/messaging/Event.h"

#include "islands/tiles/GridTile.h"

namespace engine {
class Transform;
}

namespace kor {

class GridTileTemplate;

class ReadOnlyWrapper : public GridTile {
public:
    // The kind of building it stands for (Scenery is never given).
    enum class BuildingType : std::int32_t {
        Unknown = -1,
        Residential = 0,
        Community = 1,
        Commercial = 2,
        Decoration = 3,
        Landmark = 4,
        Scenery = 5,
    };

    // A new object of that name under `parent` with a wrapper and the sprite set it copies into.
    static ReadOnlyWrapper& Create(engine::Transform& parent, const std::string& name);

    // Initialises itself as a tile with the stored tile dictionary and the tile's configuration, then
    // copies the look of a tile made from `shown` (made aside, inactive, and destroyed again).
    void Initialize(StorageDictionary storage, const GridTileTemplate& shown, IsometricGrid* isometricGrid,
                    const GridTileContext& context, const GridTileProperties* properties, GridIndex index);
    using GridTile::Initialize;

    // The template whose look it shows.
    const std::string& ShownTemplate() const { return _shownTemplate; }

    // The stored entry as it came, and the services the grid handed over.
    const StorageDictionary& StoredTile() const { return TileStorage(); }
    const GridTileContext& TileContext() const { return Context(); }

    BuildingType Type() const { return _type; }
    void SetType(BuildingType type) { _type = type; }
    bool IsOfType(std::initializer_list<BuildingType> kinds) const {
        return std::find(kinds.begin(), kinds.end(), _type) != kinds.end();
    }

    // The tile's own order, then the order given to the views over it (its sign).
    void UpdateSortingOrder() override;
    std::int32_t SortingOrder() const { return _sortingOrder; }
    // Raised with the tile's order each time it is sorted.
    Event<void(std::int32_t order)> SortingOrderUpdatedEvent;

private:
    std::string _shownTemplate;
    BuildingType _type = BuildingType::Unknown;
    std::int32_t _sortingOrder = 0;
};

}  // namespace kor
