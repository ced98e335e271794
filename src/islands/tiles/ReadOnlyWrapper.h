// A tile of another player's island on a read-only grid: it looks like the tile its stored entry
// names (the pictures of that tile's template are copied onto it) and keeps the stored entry as it
// came, but has none of that tile's behaviour, so nothing on a visited island earns, reacts to the
// build mode or writes a save. Roads are shown as roads instead (they only draw).
#pragma once

#include <string>

#include "islands/tiles/GridTile.h"

namespace engine {
class Transform;
}

namespace kor {

class GridTileTemplate;

class ReadOnlyWrapper : public GridTile {
public:
    // A new object of that name under `parent` with a wrapper and the sprite set it copies into.
    static ReadOnlyWrapper& Create(engine::Transform& parent, const std::string& name);

    // Initialises itself as a tile with the stored tile dictionary and the tile's configuration, then
    // copies the look of a tile made from `shown` (made aside, inactive, and destroyed again).
    void Initialize(StorageDictionary storage, const GridTileTemplate& shown, IsometricGrid* isometricGrid,
                    const GridTileContext& context, const GridTileProperties* properties, GridIndex index);
    using GridTile::Initialize;

    // The template whose look it shows.
    const std::string& ShownTemplate() const { return _shownTemplate; }

private:
    std::string _shownTemplate;
};

}  // namespace kor
