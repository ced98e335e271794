// Opening the full island (the largest layout with 680 working buildings and 120 fountains, every
// block owned) on the machine's own clock, each frame stepped and drawn at 1280 x 720 with SDL's
// software renderer (headless). Two ways: the island bootstrapper building it all in one frame, and
// the islands view opening it as the game does, its work spread over frames by a frame's budget.
// "longest_ms" is the longest frame of the opening (target: under 50 ms), "frames" how many frames
// it took, "total_ms" their sum; "longest_update_ms" and "longest_draw_ms" are the longest stepping
// and drawing of a frame in it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "BenchCity.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "islands/setup/IslandsManager.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/setup/IslandsAssetCollection.h"
#include "islands/setup/IslandsManagerView.h"

namespace {

using namespace kor;

// The longest stepping and the longest drawing of a frame seen so far, in milliseconds.
double longestUpdate = 0, longestDraw = 0;

// One frame stepped and drawn; its length in milliseconds.
double Frame(bench::BenchCity& city) {
    const auto start = std::chrono::steady_clock::now();
    city.harness.Step();
    const auto stepped = std::chrono::steady_clock::now();
    city.backend.Render();
    city.backend.Present();
    const auto end = std::chrono::steady_clock::now();
    longestUpdate = std::max(longestUpdate, std::chrono::duration<double, std::milli>(stepped - start).count());
    longestDraw = std::max(longestDraw, std::chrono::duration<double, std::milli>(end - stepped).count());
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void Report(benchmark::State& state, const bench::BenchCity& city, double longest, double total, int frames,
            int openings) {
    state.counters["buildings"] = city.storedBuildings;
    state.counters["fountains"] = city.storedFountains;
    state.counters["longest_ms"] = longest;
    state.counters["frames"] = static_cast<double>(frames) / openings;
    state.counters["total_ms"] = total / openings;
    state.counters["longest_update_ms"] = longestUpdate;
    state.counters["longest_draw_ms"] = longestDraw;
    longestUpdate = longestDraw = 0;
}

void BM_FullIslandOpenedInOneFrame(benchmark::State& state) {
    bench::BenchCity city(bench::FullIslandBuildings, bench::FullIslandFountains);
    if (!city.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    engine::Time::SetClock(std::make_shared<engine::SteadyClock>());
    double longest = 0, total = 0;
    int openings = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto& island = engine::GameObject::Create("Island09").AddComponent<IslandBootstrapper>();
        island.Initialize(*city.layout, city.islandStorage, city.services);
        const double built = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double frame = built + Frame(city);
        longest = std::max(longest, frame);
        total += frame;
        ++openings;
        state.PauseTiming();
        engine::Object::Destroy(island.GetGameObject());
        city.harness.Step(2);
        state.ResumeTiming();
    }
    Report(state, city, longest, total, openings, openings);
}

void BM_FullIslandOpenedOverFrames(benchmark::State& state) {
    bench::BenchCity city(bench::FullIslandBuildings, bench::FullIslandFountains);
    if (!city.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    engine::Time::SetClock(std::make_shared<engine::SteadyClock>());
    IslandsManager manager(StorageController::GameRoot().GetStorageDict("IslandsManager"), *city.gameStats, nullptr);
    engine::GameObject::Create("IslandsAssetCollection")
        .AddComponent<IslandsAssetCollection>(IslandsAssetCollection::Of(&IslandLayoutReader::Load));
    auto& view = engine::GameObject::Create("Islands").AddComponent<IslandsManagerView>();
    view.Initialize(manager, nullptr, StorageController::GameRoot(), city.services);
    city.harness.Step();
    double longest = 0, total = 0;
    int frames = 0, openings = 0;
    for (auto _ : state) {
        manager.OpenIsland(IslandId::Island09);
        do {
            const double frame = Frame(city);
            longest = std::max(longest, frame);
            total += frame;
            ++frames;
        } while (view.IsLoading());
        ++openings;
        state.PauseTiming();
        manager.CloseCurrentIsland();
        while (view.IsLoading() || view.CurrentIsland() != nullptr) city.harness.Step();
        city.harness.Step();
        state.ResumeTiming();
    }
    Report(state, city, longest, total, frames, openings);
    // The view goes (and leaves the manager) while the manager lives.
    engine::Object::Destroy(view.GetGameObject());
    city.harness.Step();
}

}  // namespace

BENCHMARK(BM_FullIslandOpenedInOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_FullIslandOpenedOverFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
