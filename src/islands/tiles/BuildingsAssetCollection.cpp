#include "islands/tiles/BuildingsAssetCollection.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/ITileConfiguration.h"
#include "islands/roads/RoadTemplate.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/tiles/Scenery.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

namespace {

// A tile of kind T drawn by one sprite.
template <class T, class... Args>
GridTileTemplate::Recipe DrawnBy(SpriteLibrary* sprites, std::string spriteName, Args... args) {
    return [sprites, spriteName = std::move(spriteName), args...](engine::GameObject& object) -> GridTile& {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(sprites->Get(spriteName));
        auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
        T& tile = object.AddComponent<T>(args...);
        tile.SetGridTileSpriteRenderer(&set);
        return tile;
    };
}

}  // namespace

std::vector<std::optional<GridTileTemplate>> BuildingsAssetCollection::PlainTileTemplates(ITileConfiguration& configuration,
                                                                                         SpriteLibrary& sprites) {
    std::vector<std::optional<GridTileTemplate>> templates;
    for (const std::string& key : configuration.BaseKeysWithType("scenery"))
        templates.emplace_back(GridTileTemplate(key, DrawnBy<Scenery>(&sprites, "tiles/" + key)));
    for (const std::string& key : configuration.BaseKeysWithType("road"))
        templates.emplace_back(
            GridTileTemplate(key, RoadTemplate::Recipe(sprites, key, RoadTemplate::TypeOf(key)), true, true));
    for (const char* type : {"expansionSign", "expansionChest", "airshipPlatform"}) {
        for (const std::string& key : configuration.BaseKeysWithType(type))
            templates.emplace_back(GridTileTemplate(key, DrawnBy<GridTile>(&sprites, "tiles/" + key)));
    }
    return templates;
}

}  // namespace kor
