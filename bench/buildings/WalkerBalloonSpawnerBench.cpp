// The walker balloon spawner's per-frame test on an island of 300 road agents (and on the benchmark
// city of 500 buildings): the frames between
// attempts (the game clock not yet at the next spawn time, or five balloons out) and the attempt
// frame itself, which counts the free carriers, picks one and tries the kinds. Target: under 0.1 ms
// a frame ("us_per_frame"), with no heap allocation in a frame that makes no balloon
// ("allocations_per_frame").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchCity.h"
#include "buildings/KorResidentialBuilding.h"
#include "islands/IsometricIsland.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandBootstrapper.h"
#include "buildings/balloons/IInitialTutorialState.h"
#include "buildings/balloons/IWalkerBalloonCarriers.h"
#include "buildings/balloons/WalkerBalloon.h"
#include "buildings/balloons/WalkerBalloonSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "foundation/config/Parser.h"
#include "foundation/config/PropertiesDictionary.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"

namespace {

using namespace kor;

constexpr int Agents = 300;

class Finished final : public IInitialTutorialState {
public:
    bool IsInitialTutorialFinished() const override { return true; }
};

// 300 agents, the ones carrying a balloon holding a weak reference to it, as the road agents do.
class Carriers final : public IWalkerBalloonCarriers {
public:
    Carriers() : _carrying(Agents) {}
    std::size_t FreeCarrierCount() const override {
        std::size_t free = 0;
        for (const auto& carried : _carrying) free += carried.expired() ? 1 : 0;
        return free;
    }
    void ShowBalloon(std::size_t freeCarrier, const std::shared_ptr<WalkerBalloon>& balloon) override {
        for (auto& carried : _carrying)
            if (carried.expired() && freeCarrier-- == 0) {
                carried = balloon;
                return;
            }
    }

private:
    std::vector<std::weak_ptr<WalkerBalloon>> _carrying;
};

// Every kind on its cooldown, so an attempt tries each of them and shows nothing. `attempt` 0: the
// frames between attempts (the game clock short of the next spawn time); 1: every frame an attempt
// (the clock run on to the next spawn time before each), which makes one balloon object per kind tried.
void BM_SpawnerFrame(benchmark::State& state) {
    const bool attempt = state.range(0) != 0;
    engine::testing::Harness harness;
    StorageController::Initialize(std::nullopt);
    const PropertiesDictionary dict(Parser::ParsePropertyFileFormat(
        "cash.type=walkerBalloon\ncash.balloonType=Cash\ncash.groupType=Cash\ncash.cooldownAfterClickMinutes=60\n"
        "xp.type=walkerBalloon\nxp.balloonType=XP\nxp.groupType=XP\nxp.cooldownAfterClickMinutes=60\n"
        "more.type=walkerBalloon\nmore.balloonType=Cash\nmore.groupType=Cash\nmore.cooldownAfterClickMinutes=60\n"));
    const WalkerBalloonProperties cash(dict, "cash"), xp(dict, "xp"), more(dict, "more");
    {
        Timing timing(StorageController::GameRoot().GetStorageDict("Timing"));
        Carriers carriers;
        Finished tutorial;
        auto& spawner = engine::GameObject::Create("Spawner").AddComponent<WalkerBalloonSpawner>();
        spawner.Initialize(std::make_unique<WalkerBalloonFactory>(WalkerBalloonServices{}), carriers, tutorial,
                           timing, {&cash, &xp, &more});
        // The loop below makes the frames' calls itself.
        spawner.SetEnabled(false);
        harness.Step(1, 0.1f);
        std::uint64_t frames = 0;
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            if (attempt) {
                state.PauseTiming();
                // Frames are clamped to a short step: run the clock on to the next spawn time.
                harness.StepUntil([&] { return spawner.NextSpawnTime() <= timing.GameTime(); }, 100000, 0.1f);
                state.ResumeTiming();
            }
            const std::uint64_t before = engine::bench::AllocationCount();
            spawner.TrySpawn();
            allocations += engine::bench::AllocationCount() - before;
            benchmark::DoNotOptimize(spawner.NextSpawnTime());
            ++frames;
        }
        state.counters["allocations_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(std::max<std::uint64_t>(frames, 1));
        state.counters["balloons_out"] = static_cast<double>(spawner.ActiveBalloons().size());
        engine::Object::Destroy(spawner.GetGameObject());
        harness.Step(1, 0.0f);
    }
    StorageController::Shutdown();
}
BENCHMARK(BM_SpawnerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frames on an island of 500 working buildings (the benchmark city), with the balloons
// served as the game serves them: the island's totals and its houses. `mode` 0: between attempts;
// 1: attempt frames with every kind on its cooldown; 2: attempt frames that make an upgrade balloon,
// which looks through the island's houses for one to upgrade (the balloon is expired again outside
// the timing, so every attempt makes one; a balloon made and shown allocates).
void BM_SpawnerFrameOnCity(benchmark::State& state) {
    const std::int64_t mode = state.range(0);
    bench::BenchCity city(500, 0);
    if (!city.started) {
        state.SkipWithError("the SDL backend or the island layout did not start");
        return;
    }
    auto& island = engine::GameObject::Create("Island09").AddComponent<IslandBootstrapper>();
    island.Initialize(*city.layout, city.islandStorage, city.services);
    city.harness.Step();
    const std::string upgradeCooldown = mode == 2 ? "0" : "60";
    const PropertiesDictionary dict(Parser::ParsePropertyFileFormat(
        "upgrade.type=walkerBalloon\nupgrade.balloonType=Upgrade\nupgrade.groupType=Upgrade\n"
        "upgrade.cooldownAfterClickMinutes=" + upgradeCooldown + "\nupgrade.cooldownAfterShowMinutes=" +
        upgradeCooldown + "\n"
        "jobs.type=walkerBalloon\njobs.balloonType=Unemployed\njobs.groupType=Unemployed\njobs.cooldownAfterClickMinutes=60\n"
        "homes.type=walkerBalloon\nhomes.balloonType=Residential\nhomes.groupType=Residential\nhomes.cooldownAfterClickMinutes=60\n"
        "cash.type=walkerBalloon\ncash.balloonType=Cash\ncash.groupType=Cash\ncash.cooldownAfterClickMinutes=60\n"));
    const WalkerBalloonProperties upgrade(dict, "upgrade"), jobs(dict, "jobs"), homes(dict, "homes"), cash(dict, "cash");
    WalkerBalloonServices services;
    services.gameState = city.gameState.get();
    services.routineRunner = city.runner.get();
    IsometricIsland* shown = island.IsometricIsland();
    services.currentIslandState = [shown]() -> const KorIslandState* {
        return shown != nullptr ? shown->IslandState() : nullptr;
    };
    IsometricGrid* grid = island.Grid();
    services.residentialBuildings = [grid](std::vector<KorResidentialBuilding*>& into) {
        if (grid == nullptr) return;
        for (KorResidentialBuilding* house : grid->FindAll<KorResidentialBuilding>()) into.push_back(house);
    };
    {
        Carriers carriers;
        Finished tutorial;
        auto& spawner = engine::GameObject::Create("Spawner").AddComponent<WalkerBalloonSpawner>();
        spawner.Initialize(std::make_unique<WalkerBalloonFactory>(std::move(services)), carriers, tutorial,
                           *city.timing, {&upgrade, &jobs, &homes, &cash});
        spawner.SetEnabled(false);
        const auto expireAll = [&spawner] {
            const std::vector<std::shared_ptr<WalkerBalloon>> out = spawner.ActiveBalloons();
            for (const auto& balloon : out) balloon->Expire();
        };
        std::uint64_t frames = 0;
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            if (mode != 0) {
                state.PauseTiming();
                expireAll();
                city.harness.StepUntil([&] { return spawner.NextSpawnTime() <= city.timing->GameTime(); }, 100000,
                                       0.1f);
                state.ResumeTiming();
            }
            const std::uint64_t before = engine::bench::AllocationCount();
            spawner.TrySpawn();
            allocations += engine::bench::AllocationCount() - before;
            benchmark::DoNotOptimize(spawner.NextSpawnTime());
            ++frames;
        }
        state.counters["allocations_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(std::max<std::uint64_t>(frames, 1));
        state.counters["houses"] = static_cast<double>(grid != nullptr ? grid->FindAll<KorResidentialBuilding>().size() : 0);
        state.counters["balloons_out"] = static_cast<double>(spawner.ActiveBalloons().size());
        expireAll();
        engine::Object::Destroy(spawner.GetGameObject());
    }
    engine::Object::Destroy(island.GetGameObject());
}
// Between two attempts the city runs its frames (outside the timing) until the next spawn time: a few
// hundred frames of 500 buildings, so the attempt modes run a fixed number of attempts.
BENCHMARK(BM_SpawnerFrameOnCity)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnerFrameOnCity)->Arg(1)->Arg(2)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
