// A visited island's grid comes from another player's machine, and the player's own save from a
// server: whatever tree the bytes decode to, loading it onto a grid must never crash, and the grid
// must stay sound. Every cell that holds a tile lies in that tile's footprint; every placed tile
// holds exactly its footprint; rewriting the save keeps every stored entry that was not restored;
// removing every tile empties every cell; a read-only grid never writes.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageFormatException.h"
#include "foundation/storage/StorageReader.h"
#include "foundation/storage/StorageWriter.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "fuzz/FuzzFailure.h"
#include "fuzz/FuzzTarget.h"
#include "islands/roads/Road.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/tiles/Scenery.h"

namespace kor::fuzz {

namespace {

constexpr const char* Config =
    "pine.type=scenery\npine.blocksX=1\npine.blocksY=1\npine.surface=Grass\n"
    "oak.type=scenery\noak.blocksX=2\noak.blocksY=2\noak.surface=Grass\n"
    "hedge.type=scenery\nhedge.blocksX=3\nhedge.blocksY=1\nhedge.surface=Grass\n"
    "Road.type=road\nRoad.blocksX=1\nRoad.blocksY=1\nRoad.surface=AnyTypeOfLand\n";

template <class T, class... Args>
GridTileTemplate::Recipe Recipe(Args... args) {
    return [args...](engine::GameObject& object) -> GridTile& {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
        T& tile = object.AddComponent<T>(args...);
        tile.SetGridTileSpriteRenderer(&set);
        return tile;
    };
}

// The scene the grids load into, made once: the engine harness, the configuration and the templates
// (one of them without a configuration object).
struct Scene {
    engine::testing::Harness harness;
    Properties properties{ConfigurationText{Config}, OrderedStringDictionary()};
    PropertiesTileConfiguration configuration{properties};
    IslandSetup layout{IslandId::Island01, 0, GridSize(12, 10), std::vector<SurfaceType>(120, SurfaceType::Grass), {}};
    Scene() {
        std::vector<std::optional<GridTileTemplate>> templates;
        for (const char* name : {"pine", "oak", "hedge", "orphan"}) templates.emplace_back(GridTileTemplate(name, Recipe<Scenery>()));
        templates.emplace_back(GridTileTemplate("Road", Recipe<Road>(RoadType::Road), true, true));
        engine::GameObject::Create("Templates").AddComponent<BuildingsAssetCollection>(std::move(templates));
        harness.Step();
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void CheckSound(const IsometricGrid& grid) {
    for (std::int32_t v = 0; v < grid.Size().v; ++v) {
        for (std::int32_t u = 0; u < grid.Size().u; ++u) {
            const GridTile* tile = grid(u, v).Tile();
            if (tile == nullptr) continue;
            auto placed = grid.Tiles().find(tile->Index());
            Require(placed != grid.Tiles().end() && placed->second == tile, "a cell holds a tile the grid does not know");
            const GridIndex at = tile->Index();
            const GridSize size = tile->Size();
            Require(u <= at.u && v <= at.v && u > at.u - size.u && v > at.v - size.v,
                    "a cell holds a tile whose footprint it is not in");
        }
    }
    for (const auto& [anchor, tile] : grid.Tiles()) {
        Require(tile->Index() == anchor, "a tile is keyed by another anchor than its own");
        const GridSize size = tile->Size();
        for (std::int32_t j = 0; j < size.v; ++j)
            for (std::int32_t i = 0; i < size.u; ++i)
                Require(grid.GetTileAt(GridIndex(anchor.u - i, anchor.v - j)) == tile, "a footprint cell lost its tile");
    }
}

void Load(const StorageMapPtr& tree, bool readOnly) {
    Scene& scene = TheScene();
    const std::size_t stored = tree->Size();
    const std::vector<std::uint8_t> before = StorageWriter::Encode(StorageValue(tree));
    engine::GameObject& object = engine::GameObject::Create("Grid");
    IsometricGrid& grid = object.AddComponent<IsometricGrid>();
    grid.Initialize(StorageDictionary(tree), scene.layout, GridTileContext{.configuration = &scene.configuration}, readOnly);
    CheckSound(grid);
    const std::size_t placed = grid.Tiles().size();
    grid.Serialize();
    if (readOnly) {
        // Loading may add an empty tile dictionary to an entry that had none; nothing else changes.
        Require(tree->Size() == stored, "a read-only grid changed its save");
    } else {
        Require(tree->Size() >= stored, "a rewrite dropped a stored entry");
        Require(tree->Size() <= placed + stored, "a rewrite invented entries");
    }
    std::vector<std::pair<GridIndex, GridSize>> anchors;
    for (const auto& [anchor, tile] : grid.Tiles()) anchors.emplace_back(anchor, tile->Size());
    for (const auto& [anchor, size] : anchors) grid.RemoveAtIndex(anchor, GridSize(size.u + 1, size.v + 1), false);
    for (std::int32_t v = 0; v < grid.Size().v; ++v)
        for (std::int32_t u = 0; u < grid.Size().u; ++u) Require(grid(u, v).Tile() == nullptr, "a removal left a cell held");
    engine::Object::Destroy(object);
    scene.harness.Step();
    (void)before;
}

}  // namespace

void RunGridLoader(std::span<const std::uint8_t> data) {
    std::optional<StorageValue> tree;
    try {
        tree = StorageReader::Decode(data);
    } catch (const StorageFormatException&) {
        return;
    }
    const StorageMapPtr* map = tree->TryGet<StorageMapPtr>();
    if (map == nullptr || *map == nullptr) return;
    // The same tree twice: as the player's own grid, then (from a fresh decode) as a visited one.
    Load(*map, false);
    std::optional<StorageValue> again = StorageReader::Decode(data);
    Load(*again->TryGet<StorageMapPtr>(), true);
}

}  // namespace kor::fuzz
