// A full city in one frame: 500 working buildings on the largest island (commercial buildings with
// their profit waiting under a badge, houses, fountains and landmarks boosting their neighbours),
// restored from their tile records by the island bootstrapper with the game's collaborators. Each
// frame steps every building's routines (profit loops, staff and people steps on the game clock),
// places and animates every badge, and draws the island with the badges at 1280 x 720 with SDL's
// software renderer (headless). Two views: the whole city at once (every building and badge drawn,
// the worst case) and the game's default zoom over the city's middle. Target: 60 frames per second
// or more ("fps"; "update_ms" and "draw_ms" split a frame). And the city of 0 to a full island's
// buildings while the view pans and zooms across it (BM_CityPannedAndZoomed, below).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchCity.h"
#include "buildings/BuildingTemplates.h"
#include "city/profit/FullProfitCollectBehaviour.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "economy/properties/GameStateProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Multipliers.h"
#include "foundation/config/Parser.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandBootstrapper.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/weather/WeatherView.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/popups/PopupManager.h"
#include "store/MoreCashGoldPopupRequester.h"
#include "HeadlessBackend.h"

namespace {

using namespace kor;

// The benchmark city of 475 two-by-two buildings and 25 fountains (500 in all), opened: the whole
// island held still in view, or the game's default zoom over its middle.
struct City {
    bench::BenchCity city{475, 25};
    bool& started = city.started;
    engine::testing::Harness& harness = city.harness;
    engine::Sdl2Backend& backend = city.backend;
    IslandBootstrapper* island = nullptr;
    int placed = 0;

    explicit City(bool wholeIsland) {
        if (!started) return;
        island = &engine::GameObject::Create("Island09").AddComponent<IslandBootstrapper>();
        island->Initialize(*city.layout, city.islandStorage, city.services);
        const IslandSetup::Bounds& bounds = city.layout->IslandBounds();
        island->Camera()->SetOrthographicSize(wholeIsland ? bounds.Extents.y : IslandCameraOperator::DefaultZoomSize);
        island->Camera()->GetTransform().SetPosition({bounds.Center.x, bounds.Center.y, -10});
        // The player's camera would pull a zoom beyond its range back within it (and the whole island
        // is beyond it): the worst case is held still.
        if (wholeIsland && island->CameraOperator() != nullptr) island->CameraOperator()->SetEnabled(false);
        placed = static_cast<int>(island->Grid()->Tiles().size());
        harness.Step();
    }

    ~City() {
        if (island != nullptr) engine::Object::Destroy(island->GetGameObject());
    }
};

void BM_CityOf500BuildingsSteppedAndDrawn(benchmark::State& state) {
    City city(state.range(0) == 0);
    if (!city.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    double stepping = 0, drawing = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        city.harness.Step();
        const auto stepped = std::chrono::steady_clock::now();
        city.backend.Render();
        city.backend.Present();
        const auto end = std::chrono::steady_clock::now();
        stepping += std::chrono::duration<double, std::milli>(stepped - start).count();
        drawing += std::chrono::duration<double, std::milli>(end - stepped).count();
        ++frames;
    }
    const double frameMs = (stepping + drawing) / frames;
    state.counters["buildings"] = city.placed;
    state.counters["fps"] = 1000.0 / frameMs;
    state.counters["update_ms"] = stepping / frames;
    state.counters["draw_ms"] = drawing / frames;
    state.counters["drawn"] = city.backend.Pipeline().RenderersDrawn();
    state.SetLabel(std::string(state.range(0) == 0 ? "whole island, " : "default zoom, ") +
                   (city.backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer"));
}

}  // namespace

BENCHMARK(BM_CityOf500BuildingsSteppedAndDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

namespace {

// The city of 0, 100 and 400 buildings and the full island (its buildings and 120 fountains) while
// the view pans and zooms across the island for 600 frames: the camera's centre sweeps the island's
// bounds in a figure of eight and its zoom swings between the game's closest view and the widest
// the player may take (MinZoom), each frame stepped and drawn. "median_ms" and "p99_ms" are of the
// 600 frames.
void BM_CityPannedAndZoomed(benchmark::State& state) {
    const bool full = state.range(0) < 0;
    kor::bench::BenchCity city(full ? kor::bench::FullIslandBuildings : static_cast<int>(state.range(0)),
                               full ? kor::bench::FullIslandFountains : 0);
    if (!city.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    auto& island = engine::GameObject::Create("Island09").AddComponent<IslandBootstrapper>();
    island.Initialize(*city.layout, city.islandStorage, city.services);
    // The island's weather is drawn at random and clouds over the view cost a frame several
    // milliseconds, so the sky is pinned: the second argument 0 a clear one, 1 a cloudy one.
    const char* sky = state.range(1) == 0 ? "Clear" : "Cloudy";
    if (island.WeatherView() != nullptr) island.WeatherView()->SetPreviewKind(sky);
    // The sweep is the player's: the operator's own glide and bounds would fight it.
    if (island.CameraOperator() != nullptr) island.CameraOperator()->SetEnabled(false);
    city.harness.Step();
    const IslandSetup::Bounds& bounds = city.layout->IslandBounds();
    constexpr int Frames = 600;
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < Frames; ++i) {
            const double t = 2 * 3.14159265358979 * i / Frames;
            island.Camera()->GetTransform().SetPosition(
                {bounds.Center.x + 0.8f * bounds.Extents.x * static_cast<float>(std::sin(t)),
                 bounds.Center.y + 0.8f * bounds.Extents.y * static_cast<float>(std::sin(2 * t)), -10});
            const float swing = 0.5f - 0.5f * static_cast<float>(std::cos(3 * t));
            island.Camera()->SetOrthographicSize(IslandCameraOperator::DefaultZoomSize +
                                                 swing * (IslandCameraOperator::MinZoom - IslandCameraOperator::DefaultZoomSize));
            const auto start = std::chrono::steady_clock::now();
            city.harness.Step();
            city.backend.Render();
            city.backend.Present();
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["buildings"] = city.storedBuildings;
    state.counters["fountains"] = city.storedFountains;
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.SetLabel(std::string(city.backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer") +
                   ", " + sky);
    engine::Object::Destroy(island.GetGameObject());
}

}  // namespace

BENCHMARK(BM_CityPannedAndZoomed)
    ->ArgsProduct({{0, 100, 400, -1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
