// The walker balloon spawner's per-frame test on an island of 300 road agents: the frames between
// attempts (the game clock not yet at the next spawn time, or five balloons out) and the attempt
// frame itself, which counts the free carriers, picks one and tries the kinds. Target: under 0.1 ms
// a frame ("us_per_frame"), with no heap allocation in a frame that makes no balloon
// ("allocations_per_frame").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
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

}  // namespace
