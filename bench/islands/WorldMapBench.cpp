// The world map of a new game as the player first sees it (the game's configuration and pictures:
// the first island unlocked, the second revealed, the rest under breathing clouds), drawn at
// 1280 x 720 with SDL's software renderer (headless). Once the reveal has ended and the camera has
// settled, the map is left alone (at the island zoom, and zoomed out as far as the zoom settles):
// every frame steps the scene (the clouds breathe, the airship hovers) and draws it. Counters:
// "median_ms" and "p99_ms", the frame times; "made_per_frame" and "freed_per_frame", the software
// renderer's scaled images made and freed a frame (a cloud drawn at a new size needs a new image,
// and the one of its old size goes); "held" and "held_mb", the images the renderer holds at the end
// and their bytes; "drawn", the renderers drawn. Target: at most two images made a frame while the
// map is idle at the island zoom.
//
// And the same map panned and zoomed: the view drifting right and back while zooming out and in,
// every frame a new zoom (so every sprite in view a new size).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "foundation/storage/StorageController.h"
#include "islands/setup/IslandsManager.h"
#include "islands/setup/IslandsManagerView.h"
#include "islands/worldmap/IslandsManagerForWorldMap.h"
#include "islands/worldmap/WorldMap.h"
#include "islands/worldmap/WorldMapCameraOperator.h"
#include "islands/worldmap/WorldMapView.h"

namespace {

using namespace kor;

// The world map over the game core; the map is made only when the backend started.
struct Map : bench::BenchGame {
    std::unique_ptr<IslandsManager> islands;
    std::unique_ptr<IslandsManagerForWorldMap> forWorldMap;
    std::unique_ptr<WorldMap> worldMap;
    IslandsManagerView* islandsView = nullptr;
    WorldMapView* view = nullptr;

    Map() {
        if (!started) return;
        const StorageDictionary& game = StorageController::GameRoot();
        islands = std::make_unique<IslandsManager>(game.GetStorageDict("IslandsManager"), *gameStats, nullptr);
        forWorldMap = std::make_unique<IslandsManagerForWorldMap>(*islands);
        worldMap = std::make_unique<WorldMap>(game.GetStorageDict("WorldMap"), *timing, *runner, multipliers, *gameState,
                                              *forWorldMap, properties->IslandConnectionGraphProperties());
        // The airship has landed on the first island, which was opened and closed again: the map is
        // shown and reveals the second island.
        islands->OpenIsland(IslandId::Island01);
        islands->CloseCurrentIsland();
        // No island templates: the map is what is measured.
        islandsView = &engine::GameObject::Create("Islands").AddComponent<IslandsManagerView>();
        islandsView->Initialize(*islands, nullptr, game, {});
        view = &engine::GameObject::Create("WorldMap").AddComponent<WorldMapView>();
        view->Build(&sprites);
        view->Initialize(gameStats.get(), *timing, &popups, *islandsView, *worldMap, {});
        // The reveal's camera tour and the clouds' fading, then the zoom settling.
        harness.StepUntil([this] { return !view->IsShowingNewIslands(); }, 3000);
        harness.Step(300);
    }

    // The views leave in this frame, while the world map and the islands they show still live; the
    // members go after it, the world map first.
    ~Map() {
        if (view != nullptr) engine::Object::Destroy(view->GetGameObject());
        if (islandsView != nullptr) engine::Object::Destroy(islandsView->GetGameObject());
        harness.Step();
    }
};

// Steps and draws frames, `move` changing the view before each, and reports their times and the
// scaled images made and freed in them.
template <typename Move>
void MeasureFrames(benchmark::State& state, Map& map, Move move) {
    engine::SdlRenderer& renderer = *map.backend.GetRenderer();
    const std::uint64_t madeBefore = renderer.ScaledImagesMade();
    const std::uint64_t freedBefore = renderer.ScaledImagesFreed();
    std::vector<double> frames;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        move(frame++);
        map.harness.Step();
        map.backend.Render();
        map.backend.Present();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    const auto count = static_cast<double>(frames.size());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["made_per_frame"] = static_cast<double>(renderer.ScaledImagesMade() - madeBefore) / count;
    state.counters["freed_per_frame"] = static_cast<double>(renderer.ScaledImagesFreed() - freedBefore) / count;
    state.counters["drawn"] = map.backend.Pipeline().RenderersDrawn();
    state.counters["held"] = renderer.CachedScaledImages();
    state.counters["held_mb"] = static_cast<double>(renderer.ScaledImageBytes()) / (1024.0 * 1024.0);
    state.SetLabel(renderer.IsSoftware() ? "software renderer" : "accelerated renderer");
}

// Arg 0: at the zoom the map shows an island at; 1: zoomed out as far as the zoom settles (about
// twice the clouds in view, each smaller).
void BM_WorldMapIdle(benchmark::State& state) {
    Map map;
    if (!map.started || !map.view->IsVisible() || map.view->CameraOperator() == nullptr) {
        state.SkipWithError("the SDL backend did not start, or the map is not shown");
        return;
    }
    if (state.range(0) == 1) {
        map.view->CameraOperator()->SetZoom(WorldMapCameraOperator::SoftMinZoom);
        map.harness.Step(60);
    }
    MeasureFrames(state, map, [](int) {});
    state.SetLabel(std::string(state.range(0) == 0 ? "island zoom, " : "widest settled zoom, ") +
                   (map.backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer"));
}

void BM_WorldMapPannedAndZoomed(benchmark::State& state) {
    Map map;
    if (!map.started || !map.view->IsVisible() || map.view->CameraOperator() == nullptr) {
        state.SkipWithError("the SDL backend did not start, or the map is not shown");
        return;
    }
    WorldMapCameraOperator& camera = *map.view->CameraOperator();
    const engine::Vector2 home = camera.CameraPosition();
    const float homeZoom = camera.Zoom();
    // A cycle of 240 frames: 120 frames drifting right at 8 units a frame while zooming out by half a
    // percent of the settled zoom a frame, then 120 frames back.
    MeasureFrames(state, map, [&](int frame) {
        const int step = frame % 240;
        const float x = static_cast<float>(step < 120 ? step : 240 - step) * 8.0f;
        camera.SetCameraPosition({home.x + x, home.y});
        const float zoom = homeZoom * (1.0f + 0.005f * static_cast<float>(step < 120 ? step : 240 - step));
        camera.SetZoom(zoom);
    });
}

}  // namespace

BENCHMARK(BM_WorldMapIdle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1200);
BENCHMARK(BM_WorldMapPannedAndZoomed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1200);
