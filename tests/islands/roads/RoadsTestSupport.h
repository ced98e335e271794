// Test support for roads: a configuration of the six road kinds (and a scenery kind), templates that
// draw every road with sixteen numbered pictures (bridges with foreground pictures for the odd
// indices only), and a grid of grass with a strip of water along v = 0 and one locked cell.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/roads/Road.h"
#include "islands/roads/RoadBuilder.h"
#include "islands/roads/RoadTemplate.h"
#include "islands/setup/IslandSetup.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/ChildSpriteRenderer.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/tiles/Scenery.h"

namespace kor::testing {

inline std::string RoadKind(const char* name, const char* surface) {
    const std::string n(name);
    return n + ".type=road\n" + n + ".blocksX=1\n" + n + ".blocksY=1\n" + n + ".surface=" + surface + "\n";
}

// Road, Path and RoadOverPath on land; River on water; the bridges on land too (so a crossing can be
// previewed on land in the table tests). RoadOverPath is configured, but has no template unless asked.
inline std::string RoadConfig() {
    return RoadKind("Road", "AnyTypeOfLand") + RoadKind("Path", "AnyTypeOfLand") + RoadKind("River", "Water") +
           RoadKind("RoadOverWater", "AnyTypeOfLand") + RoadKind("PathOverWater", "AnyTypeOfLand") +
           RoadKind("RoadOverPath", "AnyTypeOfLand") + "pine.type=scenery\npine.blocksX=1\npine.blocksY=1\npine.surface=Grass\n";
}

class RoadsFixture {
public:
    static constexpr GridSize Size{10, 8};

    // `config`: the configuration the roads are laid by (the shipped one, for instance).
    explicit RoadsFixture(bool withRoadOverPath = false, const std::string& config = RoadConfig())
        : _properties(std::make_unique<Properties>(ConfigurationText{config}, OrderedStringDictionary())),
          _texture(4, 4),
          _layout(IslandId::Island01, 0, Size, Surfaces(), {}) {
        for (int i = 0; i < 16; ++i) {
            _main.push_back(engine::Sprite::Create(&_texture));
            _front.push_back(engine::Sprite::Create(&_texture));
        }
        std::vector<std::optional<GridTileTemplate>> templates;
        for (RoadType type : {RoadType::Road, RoadType::Path, RoadType::River, RoadType::RoadOverWater,
                              RoadType::PathOverWater})
            templates.emplace_back(GridTileTemplate(ToString(type), Recipe(type), true, true));
        if (withRoadOverPath)
            templates.emplace_back(GridTileTemplate("RoadOverPath", Recipe(RoadType::RoadOverPath), true, true));
        templates.emplace_back(GridTileTemplate("pine", [](engine::GameObject& object) -> GridTile& {
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
            auto& tile = object.AddComponent<Scenery>();
            tile.SetGridTileSpriteRenderer(&set);
            return tile;
        }));
        engine::GameObject::Create("BuildingsAssetCollection").AddComponent<BuildingsAssetCollection>(std::move(templates));
    }

    // Land everywhere but the water strip v = 0; the cell (9, 7) is locked.
    static std::vector<SurfaceType> Surfaces() {
        std::vector<SurfaceType> surfaces(static_cast<std::size_t>(Size.u * Size.v), SurfaceType::Grass);
        for (int u = 0; u < Size.u; ++u) surfaces[static_cast<std::size_t>(u)] = SurfaceType::Water;
        return surfaces;
    }

    GridTileContext Context() { return GridTileContext{.configuration = &_configuration}; }

    IsometricGrid& MakeGrid(StorageDictionary storage = StorageDictionary()) {
        IsometricGrid& grid = engine::GameObject::Create("Grid").AddComponent<IsometricGrid>();
        grid.Initialize(std::move(storage), _layout, Context(), false);
        for (int u = 0; u < Size.u; ++u)
            for (int v = 0; v < Size.v; ++v) grid(u, v).SetUnlocked(!(u == 9 && v == 7));
        return grid;
    }

    // A grid of another layout, its initial blocks unlocked (as a new game has them).
    IsometricGrid& MakeGrid(const IslandSetup& layout) {
        IsometricGrid& grid = engine::GameObject::Create("Grid").AddComponent<IsometricGrid>();
        grid.Initialize(StorageDictionary(), layout, Context(), false);
        for (const IslandSetup::Expansion& block : layout.Expansions()) {
            if (!block.InitiallyUnlocked) continue;
            for (int v = block.Index.v * 8; v < block.Index.v * 8 + 8; ++v)
                for (int u = block.Index.u * 8; u < block.Index.u * 8 + 8; ++u)
                    if (grid.IsWithinBounds(GridIndex(u, v))) grid(u, v).SetUnlocked(true);
        }
        return grid;
    }

    RoadBuilder& MakeBuilder(IsometricGrid& grid) {
        RoadBuilder& builder = grid.GetGameObject().AddComponent<RoadBuilder>();
        builder.SetSoundPlayer([this](Clip clip, bool oneAtATime) { sounds.push_back({clip, oneAtATime}); });
        builder.Initialize(grid, nullptr, nullptr, Context());
        return builder;
    }

    // A tile made from its template and placed on the grid (false when the grid refused it).
    GridTile* Place(IsometricGrid& grid, const std::string& name, GridIndex index) {
        GridTile& tile = BuildingsAssetCollection::Instance()->GetAsset(name)->Instantiate(grid.GetTransform());
        tile.Initialize(StorageDictionary(), &grid, Context(), _properties->GetProperties<GridTileProperties>(name),
                        std::nullopt);
        if (!grid.AddTileAt(tile, index, false)) return nullptr;
        return &tile;
    }
    Road* PlaceRoad(IsometricGrid& grid, RoadType type, GridIndex index) {
        return dynamic_cast<Road*>(Place(grid, ToString(type), index));
    }

    // Which of the sixteen pictures a sprite is (-1: none of them).
    int MainIndex(const engine::Sprite* sprite) const { return Find(_main, sprite); }
    int FrontIndex(const engine::Sprite* sprite) const { return Find(_front, sprite); }
    static const engine::Sprite* Shown(const Road& road) {
        return road.GetGridTileSpriteRenderer()->SpriteRenderer()->GetSprite();
    }

    struct Sound {
        Clip clip;
        bool oneAtATime;
        bool operator==(const Sound&) const = default;
    };
    std::vector<Sound> sounds;

private:
    static int Find(const std::vector<std::unique_ptr<engine::Sprite>>& list, const engine::Sprite* sprite) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == sprite) return static_cast<int>(i);
        return -1;
    }

    GridTileTemplate::Recipe Recipe(RoadType type) {
        return [this, type](engine::GameObject& object) -> GridTile& {
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
            Road& road = object.AddComponent<Road>(type);
            road.SetGridTileSpriteRenderer(&set);
            Road::Sprites main;
            for (auto& sprite : _main) main.push_back(sprite.get());
            road.SetSprites(std::move(main));
            if (type == RoadType::RoadOverWater || type == RoadType::PathOverWater) {
                Road::Sprites front;
                for (std::size_t i = 0; i < _front.size(); ++i) front.push_back(i % 2 == 1 ? _front[i].get() : nullptr);
                ChildSpriteRenderer& part = ChildSpriteRenderer::Create(object.GetTransform(), "Foreground", {}, {},
                                                                        RoadTemplate::ForegroundPartOffset);
                set.AddChild(part);
                road.SetForeground(part.SpriteRenderer(), std::move(front));
            }
            return road;
        };
    }

    std::unique_ptr<Properties> _properties;
    PropertiesTileConfiguration _configuration{*_properties};
    engine::Texture2D _texture;
    std::vector<std::unique_ptr<engine::Sprite>> _main, _front;
    IslandSetup _layout;
};

}  // namespace kor::testing
