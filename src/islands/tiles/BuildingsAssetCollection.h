// The scene-wide collection of tile templates (buildings, roads, scenery, signs, chests, the airship
// platform), keyed by template name, which is the tile's configuration base key. When it wakes it
// places the road kinds among its templates as a collection of their own beside it (a child object).
#pragma once

#include <optional>
#include <vector>

#include "islands/tiles/GridTileTemplate.h"
#include "presentation/ListAssetCollection.h"

namespace kor {

class ITileConfiguration;
class SpriteLibrary;

class BuildingsAssetCollection final : public ListAssetCollection<GridTileTemplate, BuildingsAssetCollection> {
public:
    explicit BuildingsAssetCollection(std::vector<std::optional<GridTileTemplate>> templates)
        : ListAssetCollection(std::move(templates)) {}

    // The templates of the plain tile kinds of the configuration (types "scenery", "road",
    // "expansionSign", "expansionChest" and "airshipPlatform"), each drawing the picture named after
    // its base key (tiles/<key>; roads roads/<key>_00). The sprite library is not owned and must
    // outlive every tile made from the templates.
    static std::vector<std::optional<GridTileTemplate>> PlainTileTemplates(ITileConfiguration& configuration,
                                                                           SpriteLibrary& sprites);

protected:
    void Awake() override;
};

}  // namespace kor
