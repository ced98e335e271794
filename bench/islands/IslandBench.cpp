// The largest island (72 x 64 cells) with every cell covered by a 1 x 1 tile, its ground drawn cell by
// cell below, drawn at 1280 x 720 with SDL's software renderer (headless, the offscreen video
// driver), once zoomed to the whole island and once at the playing zoom (one world unit per pixel).
// Target: 60 frames per second or more; the "median_ms" and "p99_ms" counters are the frame times.
//
// With 500 buildings of two by two cells, each with an icon above it, at the playing zoom. Target:
// 60 frames per second or more with the island. (The agents' drawing is measured with the real
// agents in the roads benchmark.)
//
// And re-sorting after a placement: one tile is taken off and placed again, every tile's sorting
// order is set again and every tile is sorted by the render pipeline's key. Target: under 1 ms. For
// comparison, the render pipeline's whole draw-list build after a placement (all renderers found,
// culled and sorted).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandGround.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/GridTile.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/tiles/Scenery.h"
#include "presentation/SpriteLibrary.h"
#include "HeadlessBackend.h"

namespace {

using namespace kor;

constexpr const char* Config = "pine.type=scenery\npine.blocksX=1\npine.blocksY=1\npine.surface=all\n";

// A picture of the given size in the sprites' own scale (2 pixels per world unit), its pivot at the
// bottom corner of a cell diamond 200 x 100 pixels wide.
std::unique_ptr<engine::Texture2D> Picture(int width, int height, engine::Color32 colour) {
    auto texture = std::make_unique<engine::Texture2D>(width, height);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width * height), colour);
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

struct Island {
    engine::testing::Harness harness;
    engine::Sdl2Backend backend{true};
    Properties properties{ConfigurationText{Config}, OrderedStringDictionary()};
    PropertiesTileConfiguration configuration{properties};
    std::unique_ptr<engine::Texture2D> groundTexture = Picture(200, 180, {90, 170, 80, 255});
    std::unique_ptr<engine::Texture2D> tileTexture = Picture(224, 200, {40, 110, 50, 255});
    std::unique_ptr<engine::Sprite> ground = engine::Sprite::Create(groundTexture.get(), {0.5f, 40.0f / 180}, 2);
    std::unique_ptr<engine::Sprite> tree = engine::Sprite::Create(tileTexture.get(), {112.0f / 224, 12.0f / 200}, 2);
    // The game's own pictures when they are there; the stand-ins above (opaque, so every pixel is
    // blended: a worst case) otherwise.
    SpriteLibrary sprites;
    const engine::Sprite* groundSprite = sprites.Contains("surfaces/grass") ? sprites.Get("surfaces/grass") : ground.get();
    const engine::Sprite* treeSprite = sprites.Contains("tiles/sceneryPine") ? sprites.Get("tiles/sceneryPine") : tree.get();
    bool gameSprites = groundSprite != ground.get() && treeSprite != tree.get();
    IsometricGrid* grid = nullptr;
    std::vector<engine::GameObject*> groundCells;
    engine::Camera* camera = nullptr;
    bool started = false;

    Island() {
        IslandGround::RegisterSortingLayers();
        started = engine::bench::StartHeadlessBackend(backend);
        const engine::Sprite* sprite = treeSprite;
        std::vector<std::optional<GridTileTemplate>> templates;
        templates.emplace_back(GridTileTemplate("pine", [sprite](engine::GameObject& object) -> GridTile& {
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            renderer.SetSprite(sprite);
            auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
            GridTile& tile = object.AddComponent<Scenery>();
            tile.SetGridTileSpriteRenderer(&set);
            return tile;
        }));
        auto& collection =
            engine::GameObject::Create("Templates").AddComponent<BuildingsAssetCollection>(std::move(templates));

        std::optional<IslandSetup> layout = IslandLayoutReader::Load(IslandId::Island09);
        if (!layout) {
            started = false;
            return;
        }
        engine::GameObject& gridObject = engine::GameObject::Create("Grid");
        grid = &gridObject.AddComponent<IsometricGrid>();
        grid->Initialize(StorageDictionary(), *layout, GridTileContext{.configuration = &configuration}, false);
        // The ground: one surface picture per cell.
        for (std::int32_t v = 0; v < layout->Size().v; ++v) {
            for (std::int32_t u = 0; u < layout->Size().u; ++u) {
                engine::GameObject& cell = engine::GameObject::Create("Ground", gridObject.GetTransform());
                groundCells.push_back(&cell);
                const engine::Vector2 origin = IsometricGrid::OriginOf(GridIndex(u, v));
                cell.GetTransform().SetLocalPosition({origin.x, origin.y, 0});
                auto& renderer = cell.AddComponent<engine::SpriteRenderer>();
                renderer.SetSprite(groundSprite);
                renderer.SetSortingLayerName(IslandGround::GroundLayer);
                renderer.SetSortingOrder(u + v);
            }
        }
        // Every cell covered by a tile.
        const GridTileTemplate* pine = collection.GetAsset("pine");
        const GridTileProperties* pineProperties = properties.GetProperties<GridTileProperties>("pine");
        for (std::int32_t v = 0; v < layout->Size().v; ++v) {
            for (std::int32_t u = 0; u < layout->Size().u; ++u) {
                GridTile& tile = pine->Instantiate(gridObject.GetTransform());
                tile.Initialize(StorageDictionary(), grid, {}, pineProperties, std::nullopt);
                grid->AddTileAt(tile, GridIndex(u, v), false);
            }
        }
        engine::GameObject& cameraObject = engine::GameObject::Create("camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        harness.Step();
    }

    // The camera over the island's centre with `size` world units from the centre to the top edge.
    void Look(float size) {
        const GridSize s = grid->Size();
        const engine::Vector2 centre = IsometricGrid::PositionForGridPoint(GridPoint(s.u * 0.5f, s.v * 0.5f));
        camera->GetTransform().SetPosition({centre.x, centre.y, -10});
        camera->SetOrthographicSize(size);
    }
};

Island& TheIsland() {
    static Island island;
    return island;
}

void DrawIsland(benchmark::State& state, float orthographicSize, bool ground = true) {
    Island& island = TheIsland();
    if (!island.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    island.Look(orthographicSize);
    for (engine::GameObject* cell : island.groundCells) cell->SetActive(ground);
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        island.backend.Render();
        island.backend.Present();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["drawn"] = island.backend.Pipeline().RenderersDrawn();
    state.counters["tiles"] = static_cast<double>(island.grid->Tiles().size());
    state.SetLabel(std::string(island.backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer") +
                   (island.gameSprites ? ", the game's sprites" : ", opaque stand-in sprites"));
}

// The whole island diamond (3,400 world units high) fills the screen's height.
void BM_DrawWholeIsland(benchmark::State& state) { DrawIsland(state, 1750); }
// One world unit per pixel: a cell's diamond is 100 x 50 pixels.
void BM_DrawIslandAtPlayingZoom(benchmark::State& state) { DrawIsland(state, 360); }
// Sprite pixels one to one on the screen (a cell's diamond 200 x 100 pixels): no scaling in the blits.
void BM_DrawIslandAtSpriteResolution(benchmark::State& state) { DrawIsland(state, 180); }
// The same without the ground cell by cell: the tiles alone, as over one background picture.
void BM_DrawTilesAtPlayingZoom(benchmark::State& state) { DrawIsland(state, 360, false); }

// Sprites of the game's library by name, the island's tree when the name is missing.
const engine::Sprite* Picture(Island& island, const std::string& name) {
    return island.sprites.Contains(name) ? island.sprites.Get(name) : island.treeSprite;
}

// 500 buildings of two by two cells around the island's centre (the trees of their cells taken
// away), each with an icon above it, at the playing zoom.
void BM_DrawIslandWith500Buildings(benchmark::State& state) {
    Island& island = TheIsland();
    if (!island.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    island.Look(360);
    for (engine::GameObject* cell : island.groundCells) cell->SetActive(true);
    const char* kinds[] = {"buildings/commercialBakery", "buildings/commercialBoutique", "buildings/commercialBakery_level2",
                           "buildings/commercialBoutique_level3"};
    const engine::Sprite* icon = Picture(island, "ui/CashBalloonIcon");
    const GridSize size = island.grid->Size();
    std::vector<engine::GameObject*> made;
    std::vector<engine::GameObject*> cleared;
    for (int i = 0; i < 500; ++i) {
        const GridIndex cell(size.u / 2 - 25 + 2 * (i % 25), size.v / 2 - 20 + 2 * (i / 25));
        for (const GridIndex covered : {cell, GridIndex(cell.u + 1, cell.v), GridIndex(cell.u, cell.v + 1),
                                        GridIndex(cell.u + 1, cell.v + 1)}) {
            if (GridTile* tile = island.grid->GetTileAt(covered)) {
                tile->GetGameObject().SetActive(false);
                cleared.push_back(&tile->GetGameObject());
            }
        }
        engine::GameObject& object = engine::GameObject::Create("Building", island.grid->GetTransform());
        const engine::Vector2 origin = IsometricGrid::OriginOf(cell);
        object.GetTransform().SetLocalPosition({origin.x, origin.y, 0});
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(Picture(island, kinds[i % 4]));
        renderer.SetSortingOrder(GridTile::GetSortingOrder(cell, GridSize(2, 2)) + 5);
        engine::GameObject& iconObject = engine::GameObject::Create("Icon", object.GetTransform());
        iconObject.GetTransform().SetLocalPosition({0, 200, 0});
        auto& iconRenderer = iconObject.AddComponent<engine::SpriteRenderer>();
        iconRenderer.SetSprite(icon);
        iconRenderer.SetSortingOrder(GridTile::GetSortingOrder(cell, GridSize(2, 2)) + 6);
        made.push_back(&object);
    }
    island.harness.Step();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        island.harness.Step();
        island.backend.Render();
        island.backend.Present();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["drawn"] = island.backend.Pipeline().RenderersDrawn();
    for (engine::GameObject* object : made) engine::Object::Destroy(object);
    for (engine::GameObject* object : cleared) object->SetActive(true);
    island.harness.Step();
}

struct SortKey {
    int layer;
    int order;
    float depth;
    const engine::Renderer* renderer;
};

// One tile taken off and placed again, every tile's order set again, and every tile's renderer sorted
// by the render pipeline's key (sorting layer, order, then depth).
void BM_SortAllTilesAfterPlacement(benchmark::State& state) {
    Island& island = TheIsland();
    if (!island.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    const GridIndex at(36, 32);
    std::vector<SortKey> keys;
    keys.reserve(island.grid->Tiles().size());
    for (auto _ : state) {
        GridTile* tile = island.grid->GetTileAt(at);
        island.grid->RemoveAtIndex(at, GridSize::One(), false);
        island.grid->AddTileAt(*tile, at, false);
        keys.clear();
        for (const auto& [index, placed] : island.grid->Tiles()) {
            placed->UpdateSortingOrder();
            const engine::SpriteRenderer* renderer = placed->GetGridTileSpriteRenderer()->SpriteRenderer();
            keys.push_back({engine::SortingLayer::GetLayerValueFromId(renderer->SortingLayerId()), renderer->SortingOrder(),
                            renderer->GetTransform().Position().z, renderer});
        }
        std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.depth > b.depth;
        });
        benchmark::DoNotOptimize(keys.data());
    }
    state.counters["sorted"] = static_cast<double>(keys.size());
}

// The same placement followed by the render pipeline's whole draw-list build of the next frame with
// the whole island in view (finding, culling and sorting every renderer, ground included).
void BM_BuildDrawListAfterPlacement(benchmark::State& state) {
    Island& island = TheIsland();
    if (!island.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    island.Look(1750);
    for (engine::GameObject* cell : island.groundCells) cell->SetActive(true);
    engine::DrawList list;
    engine::RenderPipeline& pipeline = island.backend.Pipeline();
    const GridIndex at(36, 32);
    for (auto _ : state) {
        GridTile* tile = island.grid->GetTileAt(at);
        island.grid->RemoveAtIndex(at, GridSize::One(), false);
        island.grid->AddTileAt(*tile, at, false);
        pipeline.Build(list, 1280, 720);
        benchmark::DoNotOptimize(list);
    }
    state.counters["drawn"] = pipeline.RenderersDrawn();
}

}  // namespace

BENCHMARK(BM_DrawWholeIsland)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_DrawIslandAtPlayingZoom)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_DrawIslandAtSpriteResolution)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_DrawTilesAtPlayingZoom)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_DrawIslandWith500Buildings)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_SortAllTilesAfterPlacement)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildDrawListAfterPlacement)->Unit(benchmark::kMillisecond)->UseRealTime();
