// Opening the largest island (72 x 64 cells) as a late game has it: its layout read from its file,
// every cell covered by a stored tile, every block owned, built by the island bootstrapper and drawn
// once at 1280 x 720 with SDL's software renderer (headless). Target: under 200 ms to the first
// drawn frame.
//
// And panning over the whole island: one pinch step per frame moving the view across the island and
// back, each frame drawn. Target: 99th percentile frame time under 16 ms ("p99_ms").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/input/PinchEventData.h"
#include "islands/setup/IslandBootstrapper.h"
#include "islands/setup/IslandGround.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "presentation/SpriteLibrary.h"
#include "HeadlessBackend.h"

namespace {

using namespace kor;

// The names before the dots are looked up again when the session is built, by GetAsset for the
// template and by GetProperties for the tile's properties, so renaming one here means changing the
// layout loop too.
constexpr const char* Config =
    "pine.type=scenery\npine.blocksX=1\npine.blocksY=1\npine.surface=all\n"
    "rock.type=scenery\nrock.blocksX=1\nrock.blocksY=1\nrock.surface=all\n";

struct Session {
    engine::testing::Harness harness;
    engine::Sdl2Backend backend{true};
    Properties properties{ConfigurationText{Config}, OrderedStringDictionary()};
    PropertiesTileConfiguration configuration{properties};
    SpriteLibrary sprites;
    std::optional<IslandSetup> layout;
    StorageDictionary islandStorage;
    // True only when both the backend and the layout came up. Each benchmark checks it before it
    // touches the layout or opens an island.
    bool started = false;

    Session() {
        started = engine::bench::StartHeadlessBackend(backend);
        engine::GameObject::Create("Templates")
            .AddComponent<BuildingsAssetCollection>(BuildingsAssetCollection::PlainTileTemplates(configuration, sprites));
        layout = IslandLayoutReader::Load(IslandId::Island09);
        if (!layout) {
            started = false;
            return;
        }
        // The late-game save: every block owned, its scenery placed long ago, every cell covered by a
        // stored tile.
        islandStorage.GetStorageDict("SceneryManager").Set("InitialSceneryIsPlaced", true);
        for (const IslandSetup::Expansion& block : layout->Expansions()) {
            islandStorage.GetStorageDict("Expansions").GetStorageDict(block.Index.ToString()).Set("Unlocked", true);
        }
        engine::GameObject& maker = engine::GameObject::Create("Maker");
        auto& grid = maker.AddComponent<IsometricGrid>();
        const GridTileContext context{.configuration = &configuration};
        grid.Initialize(islandStorage.GetStorageDict("IsometricGrid"), *layout, context, false);
        const BuildingsAssetCollection* templates = BuildingsAssetCollection::Instance();
        for (std::int32_t v = 0; v < layout->Size().v; ++v) {
            for (std::int32_t u = 0; u < layout->Size().u; ++u) {
                const char* name = (u + v) % 3 == 0 ? "rock" : "pine";
                GridTile& tile = templates->GetAsset(name)->Instantiate(grid.GetTransform());
                tile.Initialize(StorageDictionary(), &grid, context, properties.GetProperties<GridTileProperties>(name),
                                std::nullopt);
                grid.AddTileAt(tile, GridIndex(u, v), true);
            }
        }
        engine::Object::Destroy(maker);
        harness.Step();
    }

    // Reads the layout afresh instead of using the member, so the opening benchmark pays for
    // reading the file. Call it only when started is true, and destroy the returned island's
    // object afterwards, since the session's scene outlives each benchmark.
    IslandBootstrapper& Open() {
        std::optional<IslandSetup> fresh = IslandLayoutReader::Load(IslandId::Island09);
        IslandBootstrapper::Services services;
        services.tiles.configuration = &configuration;
        services.sprites = &sprites;
        auto& island = engine::GameObject::Create("Island09").AddComponent<IslandBootstrapper>();
        island.Initialize(*fresh, islandStorage, services);
        return island;
    }
};

Session& TheSession() {
    // Built on the first call, which both benchmarks make before their timed loop, so filling the
    // save is never measured and happens once per run.
    static Session session;
    return session;
}

void BM_OpenLargestIslandFromLayoutAndSave(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    std::size_t tiles = 0;
    for (auto _ : state) {
        IslandBootstrapper& island = session.Open();
        session.backend.Render();
        session.backend.Present();
        // Counting the tiles and tearing the island down are kept off the clock. The teardown must
        // still happen each time, or the next opening would share the scene with the previous
        // island.
        state.PauseTiming();
        tiles = island.Grid()->Tiles().size();
        engine::Object::Destroy(island.GetGameObject());
        session.harness.Step();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}

void BM_PanOverTheWholeIsland(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    IslandBootstrapper& island = session.Open();
    IslandCameraOperator& camera = *island.CameraOperator();
    camera.SetCameraBounds(session.layout->IslandBounds());
    camera.SetZoom(IslandCameraOperator::DefaultZoomSize);
    PinchEventData begin;
    begin.Pointers = 1;
    // The one-pointer pinch is begun once, before the loop, and each frame then continues that
    // same gesture.
    camera.OnBeginPinch(begin);
    std::vector<double> frames;
    double stepping = 0, drawing = 0;
    int step = 0;
    for (auto _ : state) {
        // 40 pixels a frame, sweeping left and right and drifting up and down across the bounds.
        PinchEventData pinch;
        pinch.Pointers = 1;
        pinch.Center = {640, 360};
        // The horizontal direction turns every 90 steps, after 90 x 40 = 3,600 pixels, and the
        // vertical one every 240 steps, after 2,880. The two turn at different times, so the path
        // repeats only after 1,440 steps.
        pinch.Delta = {(step / 90) % 2 == 0 ? 40.0f : -40.0f, (step / 240) % 2 == 0 ? 12.0f : -12.0f};
        ++step;
        const auto start = std::chrono::steady_clock::now();
        camera.OnPinch(pinch);
        session.harness.Step();
        // Marks the end of the updates and the start of the drawing; nothing has been drawn yet at
        // this point.
        const auto drawn = std::chrono::steady_clock::now();
        session.backend.Render();
        session.backend.Present();
        const auto end = std::chrono::steady_clock::now();
        // Stored after the end time is taken, so growth of the vector is in no frame's own sample.
        frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        stepping += std::chrono::duration<double, std::milli>(drawn - start).count();
        drawing += std::chrono::duration<double, std::milli>(end - drawn).count();
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    // The index is a position in the sorted times: with 300 frames it is 297, leaving two slower
    // frames above it.
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["drawn"] = session.backend.Pipeline().RenderersDrawn();
    // Where a frame's time goes: the frame's updates (every tile's, the camera's) and the drawing.
    state.counters["update_ms"] = stepping / static_cast<double>(frames.size());
    state.counters["draw_ms"] = drawing / static_cast<double>(frames.size());
    state.SetLabel(session.backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer");
    // The library may call this function several times while it settles on an iteration count, and
    // each call opens an island of its own, so it must be removed here.
    engine::Object::Destroy(island.GetGameObject());
    session.harness.Step();
}

}  // namespace

// Wall-clock time is used because the targets are about what a player waits for. The minimum times
// gather enough samples; at 16 ms a frame, five seconds give about 300.
BENCHMARK(BM_OpenLargestIslandFromLayoutAndSave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_PanOverTheWholeIsland)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
