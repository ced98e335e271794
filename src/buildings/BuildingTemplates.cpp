#include "buildings/BuildingTemplates.h"

#include <string>

#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorCommunityBuilding.h"
#include "buildings/KorDecoration.h"
#include "buildings/KorResidentialBuilding.h"
#include "buildings/construction/ConstructionYard.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/tiles/ITileConfiguration.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

namespace {

// The site's ground and scaffolding pictures, shared by every kind.
ConstructionYard::FloorSprites FloorOf(SpriteLibrary& sprites) {
    auto get = [&sprites](const char* name) {
        const std::string path = std::string("buildings/site_") + name;
        return sprites.Contains(path) ? sprites.Get(path) : nullptr;
    };
    ConstructionYard::FloorSprites floor;
    floor.NorthSprite = get("floor_n");
    floor.NorthEastSprite = get("floor_ne");
    floor.EastSprite = get("floor_e");
    floor.SouthEastSprite = get("floor_se");
    floor.SouthSprite = get("floor_s");
    floor.SouthWestSprite = get("floor_sw");
    floor.WestSprite = get("floor_w");
    floor.NorthWestSprite = get("floor_nw");
    for (const char* name : {"floor_c1", "floor_c2"}) {
        if (const engine::Sprite* sprite = get(name)) floor.CenterSprites.push_back(sprite);
    }
    return floor;
}

ConstructionYard::ScaffoldingSprites ScaffoldingOf(SpriteLibrary& sprites) {
    auto stages = [&sprites](const char* side) {
        std::vector<const engine::Sprite*> list;
        for (int stage = 0; stage < ConstructionYard::ScaffoldingFrameCount; ++stage) {
            const std::string path = std::string("buildings/site_scaffold_") + side + "_" + std::to_string(stage);
            if (sprites.Contains(path)) list.push_back(sprites.Get(path));
        }
        return list;
    };
    return {stages("ne"), stages("se"), stages("sw"), stages("nw")};
}

template <class T>
GridTileTemplate::Recipe BuildingRecipe(SpriteLibrary* sprites, std::string key, int levels, GridSize size) {
    return [sprites, key = std::move(key), levels, size](engine::GameObject& object) -> GridTile& {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(sprites->Get("buildings/" + key));
        auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
        T& building = object.AddComponent<T>();
        building.SetGridTileSpriteRenderer(&set);
        std::vector<const engine::Sprite*> levelSprites{renderer.GetSprite()};
        for (int level = 1; level <= levels; ++level) {
            const std::string path = "buildings/" + key + "_level" + std::to_string(level);
            levelSprites.push_back(sprites->Contains(path) ? sprites->Get(path) : levelSprites.back());
        }
        building.SetLevelSprites(std::move(levelSprites));
        const std::string scaffold = "buildings/scaffold_" + std::to_string(size.u) + "x" + std::to_string(size.v);
        building.SetUpgradeScaffold(sprites->Contains(scaffold + "_back") ? sprites->Get(scaffold + "_back") : nullptr,
                                    sprites->Contains(scaffold + "_front") ? sprites->Get(scaffold + "_front") : nullptr);
        const std::string shell = "buildings/" + key + "_construction";
        building.SetConstructionYardTemplate([sprites, shell](engine::GameObject& parent) -> ConstructionYard& {
            auto& yard = engine::GameObject::Create("ConstructionYard", parent.GetTransform()).AddComponent<ConstructionYard>();
            yard.SetSprites(FloorOf(*sprites), ScaffoldingOf(*sprites),
                            sprites->Contains(shell) ? sprites->Get(shell) : nullptr);
            return yard;
        });
        return building;
    };
}

}  // namespace

std::vector<std::optional<GridTileTemplate>> BuildingTemplates::Of(ITileConfiguration& configuration,
                                                                   SpriteLibrary& sprites) {
    std::vector<std::optional<GridTileTemplate>> templates;
    auto add = [&](const char* type, auto recipeOf) {
        for (const std::string& key : configuration.BaseKeysWithType(type)) {
            const auto* properties = dynamic_cast<const BuildingProperties*>(configuration.GetGridTileProperties(key));
            const int levels = properties != nullptr ? properties->MaximumLevel() : 0;
            const GridSize size = properties != nullptr ? properties->Size() : GridSize::One();
            templates.emplace_back(GridTileTemplate(key, recipeOf(&sprites, key, levels, size)));
        }
    };
    add("residential", BuildingRecipe<KorResidentialBuilding>);
    add("commercial", BuildingRecipe<KorCommercialBuilding>);
    add("community", BuildingRecipe<KorCommunityBuilding>);
    add("decoration", BuildingRecipe<KorDecoration>);
    return templates;
}

}  // namespace kor
