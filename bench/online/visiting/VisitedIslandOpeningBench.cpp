// Opening a visited island from its cached data to its first drawn frame: the full island (the
// largest layout with 680 buildings and 120 fountains) as another player's island in the cache of
// visited players, visited (the cache answers at once) and opened as the islands view opens it - its
// grid text decoded into the read-only copy, the read-only island built over frames within a
// frame's budget with every building's copy, kind and views, the visiting currency's balloons
// placed - each frame stepped and drawn at 1280 x 720 with SDL's software renderer (headless), on the
// machine's own clock. "total_ms" is the time from the opening to the first frame drawn with the
// island (target: under 200 ms), "longest_ms" its longest frame and "frames" how many it took.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "buildings/BenchCity.h"
#include "device/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Parser.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "islands/setup/IslandsAssetCollection.h"
#include "islands/setup/IslandsManager.h"
#include "islands/setup/IslandsManagerView.h"
#include "online/FriendsManagerProperties.h"
#include "online/GameSparksServer.h"
#include "online/IslandVisitingCurrencyProperties.h"
#include "online/friends/FriendsManager.h"
#include "online/friends/LikeRegistrar.h"
#include "online/visiting/IslandVisitingCurrencyManager.h"
#include "online/visiting/IslandVisitingCurrencySpawner.h"
#include "online/visiting/IslandVisitingManager.h"
#include "online/visiting/ReadOnlyBuildingBehaviour.h"

namespace {

using namespace kor;

constexpr const char* VisitedUser = "visited-player";

double Frame(bench::BenchCity& city) {
    const auto start = std::chrono::steady_clock::now();
    city.harness.Step();
    city.backend.Render();
    city.backend.Present();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_VisitedFullIslandOpenedFromTheCache(benchmark::State& state) {
    bench::BenchCity city(bench::FullIslandBuildings, bench::FullIslandFountains);
    if (!city.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    engine::Time::SetClock(std::make_shared<engine::SteadyClock>());
    const StorageDictionary& game = StorageController::GameRoot();
    // The visited player's islands as the cache keeps them: the full island as Island09's text.
    IslandsVisitingData visited;
    visited.UserId = VisitedUser;
    visited.Timestamp = AntiCheatDateTime::UtcNow();
    visited.SetIslandData(IslandId::Island09,
                          StorageController::StorageToString(city.islandStorage.GetStorageDict("IsometricGrid")));
    game.GetStorageDict("OtherIslandsData").GetStorageDict(IslandVisitingManager::IslandCacheKey).Set(VisitedUser, visited.Serialize());

    Settings settings(StorageController::DeviceRoot().GetStorageDict("Settings"));
    GameSparksServer server(settings);
    const CombinedPropertiesDictionary text{ConfigurationText{""}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))};
    FriendsManagerProperties friendsProperties(text, "friends");
    IslandVisitingCurrencyProperties currencyProperties(text, IslandVisitingCurrencyProperties::BaseKeyName);
    FriendsManager friends(game.GetStorageDict("FriendsManager"), *city.gameState, server.Friends(),
                           server.Authenticator(), friendsProperties);
    LikeRegistrar likes(game.GetStorageDict("LikeRegistrar"), server.Likes(), friends);
    IslandVisitingManager visiting(game.GetStorageDict("OtherIslandsData"), server.Authenticator(),
                                   server.IslandVisiting(), *city.gameState, likes, *city.runner, game);
    IslandVisitingCurrencyManager currency(game.GetStorageDict("IslandVisitingTokenManager"), *city.gameState, friends,
                                           currencyProperties);
    ReadOnlyBuildingBehaviour behaviour;
    IslandBootstrapper::Services services = city.services;
    services.tiles.readOnlyBehaviour = &behaviour;
    services.readOnlyIslandBuilt = [&currency](IsometricGrid& grid, IslandId island, const std::string& userId,
                                               engine::GameObject& root) {
        root.AddComponent<IslandVisitingCurrencySpawner>().Initialize(currency, &grid, island, userId);
    };

    IslandsManager manager(game.GetStorageDict("IslandsManager"), *city.gameStats, &visiting);
    engine::GameObject::Create("IslandsAssetCollection")
        .AddComponent<IslandsAssetCollection>(IslandsAssetCollection::Of(&IslandLayoutReader::Load));
    auto& view = engine::GameObject::Create("Islands").AddComponent<IslandsManagerView>();
    view.Initialize(manager, nullptr, game, services);
    city.harness.Step();
    double longest = 0, total = 0;
    int frames = 0, openings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        manager.StartVisiting(VisitedUser);
        while (view.IsLoading()) city.harness.Step();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        manager.OpenIsland(IslandId::Island09);
        do {
            longest = std::max(longest, Frame(city));
            ++frames;
        } while (view.IsLoading() || view.CurrentIsland() == nullptr);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++openings;
        state.PauseTiming();
        manager.StopVisiting();
        while (view.IsLoading() || view.CurrentIsland() != nullptr) city.harness.Step();
        city.harness.Step();
        state.ResumeTiming();
    }
    state.counters["buildings"] = city.storedBuildings;
    state.counters["fountains"] = city.storedFountains;
    state.counters["total_ms"] = total / std::max(openings, 1);
    state.counters["longest_ms"] = longest;
    state.counters["frames"] = static_cast<double>(frames) / std::max(openings, 1);
    engine::Object::Destroy(view.GetGameObject());
    city.harness.Step();
}

}  // namespace

BENCHMARK(BM_VisitedFullIslandOpenedFromTheCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
