// The scene-wide collection of icon templates, one per icon kind: what the icon's object is made of,
// its icon class and its priority. DefaultTemplates gives the game's own icons.
#pragma once

#include <optional>
#include <vector>

#include "buildings/icons/GridTileIconType.h"
#include "presentation/DictionaryAssetCollection.h"
#include "presentation/hud/OverlayManager.h"

namespace kor {

class SpriteLibrary;

class GridTileIconAssetCollection final
    : public DictionaryAssetCollection<GridTileIconType, OverlayTemplate, GridTileIconAssetCollection> {
public:
    explicit GridTileIconAssetCollection(std::vector<std::optional<SerializableDictionary>> assets)
        : DictionaryAssetCollection(std::move(assets)) {}

    // The priority of each kind: what the player should act on first shows over the rest (a
    // demolition or an opening over a ready profit, a ready profit over a missing road, a missing
    // road over missing staff, the level last).
    static std::int32_t DefaultPriority(GridTileIconType type);

    // The game's icon of every kind: a round badge with its picture (ui/TileIcon<Kind>), a pop-in
    // scale animation, a tap on the button kinds; the level badge carries its number and the
    // multi-tap badge the amount left. Without sprites (none) the badges have no pictures. The
    // library is not owned and must outlive the icons.
    static std::vector<std::optional<SerializableDictionary>> DefaultTemplates(SpriteLibrary* sprites);
};

}  // namespace kor
