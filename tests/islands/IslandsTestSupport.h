// Test support for the grid and its tiles: a small configuration of plain tile kinds, a template for
// each (and one without configuration, and a busy one with a picture and a behaviour), the
// scene-wide template collection, and a grid built on a layout of grass with a save dictionary of
// its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageDictionary.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "islands/roads/Road.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandSetup.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/tiles/Scenery.h"

namespace kor::testing {

inline constexpr const char* TileConfig =
    "pine.type=scenery\npine.blocksX=1\npine.blocksY=1\npine.surface=Grass\n"
    "oak.type=scenery\noak.blocksX=2\noak.blocksY=2\noak.surface=Grass\n"
    "hedge.type=scenery\nhedge.blocksX=2\nhedge.blocksY=1\nhedge.surface=Grass\n"
    "Road.type=road\nRoad.blocksX=1\nRoad.blocksY=1\nRoad.surface=AnyTypeOfLand\nRoad.mirrorable=false\n"
    "busy.type=scenery\nbusy.blocksX=1\nbusy.blocksY=1\nbusy.surface=Grass\n";

// A tile with a behaviour that counts its wake-ups and frames (a visited island must run none).
class BusyTile final : public GridTile {
public:
    static inline int awakened = 0;
    static inline int updates = 0;
    void Awake() override { ++awakened; }
    void Update() override { ++updates; }
};

// The busy tile's own picture.
inline const engine::Sprite* BusySprite() {
    static const std::unique_ptr<engine::Texture2D> texture = std::make_unique<engine::Texture2D>(4, 2, "busy");
    static const std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(texture.get());
    return sprite.get();
}

// A tile of kind T with a main sprite renderer and its sprite set.
template <class T, class... Args>
GridTileTemplate::Recipe PlainRecipe(Args... args) {
    return [args...](engine::GameObject& object) -> GridTile& {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
        T& tile = object.AddComponent<T>(args...);
        tile.SetGridTileSpriteRenderer(&set);
        return tile;
    };
}

class GridFixture {
public:
    explicit GridFixture(GridSize size = GridSize(12, 10))
        : _properties(std::make_unique<Properties>(ConfigurationText{TileConfig}, OrderedStringDictionary())),
          _layout(IslandId::Island01, 0, size,
                  std::vector<SurfaceType>(static_cast<std::size_t>(size.u * size.v), SurfaceType::Grass), {}) {
        std::vector<std::optional<GridTileTemplate>> templates;
        for (const char* name : {"pine", "oak", "hedge"}) templates.emplace_back(GridTileTemplate(name, PlainRecipe<Scenery>()));
        templates.emplace_back(GridTileTemplate("Road", PlainRecipe<Road>(RoadType::Road), true, true));
        // A template whose configuration object does not exist.
        templates.emplace_back(GridTileTemplate("orphan", PlainRecipe<Scenery>()));
        templates.emplace_back(GridTileTemplate("busy", [](engine::GameObject& object) -> GridTile& {
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            renderer.SetSprite(BusySprite());
            auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
            auto& tile = object.AddComponent<BusyTile>();
            tile.SetGridTileSpriteRenderer(&set);
            tile.SetOrderOffset(7);
            return tile;
        }));
        _collection = &engine::GameObject::Create("BuildingsAssetCollection")
                           .AddComponent<BuildingsAssetCollection>(std::move(templates));
    }

    GridTileContext Context() { return GridTileContext{.configuration = &_configuration}; }

    // A new grid object initialised from the storage (a fresh dictionary by default).
    IsometricGrid& MakeGrid(StorageDictionary storage = StorageDictionary(), bool readOnly = false) {
        IsometricGrid& grid = engine::GameObject::Create("Grid").AddComponent<IsometricGrid>();
        grid.Initialize(std::move(storage), _layout, Context(), readOnly);
        return grid;
    }

    // A tile made from its template and set up as the build mode sets it up, not placed yet.
    GridTile& NewTile(IsometricGrid& grid, const std::string& name) {
        const GridTileTemplate* found = _collection->GetAsset(name);
        GridTile& tile = found->Instantiate(grid.GetTransform());
        tile.Initialize(StorageDictionary(), &grid, Context(), _properties->GetProperties<GridTileProperties>(name),
                        std::nullopt);
        return tile;
    }

    Properties& Config() { return *_properties; }
    const IslandSetup& Layout() const { return _layout; }

private:
    std::unique_ptr<Properties> _properties;
    PropertiesTileConfiguration _configuration{*_properties};
    IslandSetup _layout;
    BuildingsAssetCollection* _collection;
};

}  // namespace kor::testing
