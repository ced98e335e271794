#include "buildings/BuildingTemplates.h"

#include <string>

#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorCommunityBuilding.h"
#include "buildings/KorDecoration.h"
#include "buildings/KorResidentialBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/tiles/ITileConfiguration.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

namespace {

template <class T>
GridTileTemplate::Recipe DrawnBy(SpriteLibrary* sprites, std::string spriteName) {
    return [sprites, spriteName = std::move(spriteName)](engine::GameObject& object) -> GridTile& {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(sprites->Get(spriteName));
        auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
        T& tile = object.AddComponent<T>();
        tile.SetGridTileSpriteRenderer(&set);
        return tile;
    };
}

template <class T>
void AddKind(std::vector<std::optional<GridTileTemplate>>& templates, ITileConfiguration& configuration,
             SpriteLibrary& sprites, const char* type) {
    for (const std::string& key : configuration.BaseKeysWithType(type))
        templates.emplace_back(GridTileTemplate(key, DrawnBy<T>(&sprites, "buildings/" + key)));
}

}  // namespace

std::vector<std::optional<GridTileTemplate>> BuildingTemplates::Of(ITileConfiguration& configuration,
                                                                   SpriteLibrary& sprites) {
    std::vector<std::optional<GridTileTemplate>> templates;
    AddKind<KorResidentialBuilding>(templates, configuration, sprites, "residential");
    AddKind<KorCommercialBuilding>(templates, configuration, sprites, "commercial");
    AddKind<KorCommunityBuilding>(templates, configuration, sprites, "community");
    AddKind<KorDecoration>(templates, configuration, sprites, "decoration");
    return templates;
}

}  // namespace kor
