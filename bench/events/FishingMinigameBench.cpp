// The fishing minigame's per-frame step: one frame of a running play (the marker moved, the end
// checked) on the game's routine runner, in an otherwise empty engine, beside the same frame without
// a play. Target: the step under 0.1 ms a frame, with no heap allocation of its own per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "AllocationCounter.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "events/fishing/FishingMinigame.h"
#include "events/fishing/FishingMinigameProperties.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Parser.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/time/Timing.h"

namespace {

// A play long enough never to end while measured.
constexpr const char* Configuration = "fishingMinigame.durationSeconds=100000000\n";

// One frame of the play, or (playing false) the same frame with the minigame idle: the engine's
// frame around the step, to tell its cost and its allocations from the step's.
void Frames(benchmark::State& state, bool playing) {
    engine::testing::Harness harness;
    engine::Settings::LoadFromText(std::string(kor::AntiCheatDateTime::HostSettingKey) + "=http://127.0.0.1:1\n");
    kor::StorageController::Initialize(std::nullopt);
    {
        const std::string text = Configuration;
        kor::CombinedPropertiesDictionary dict(kor::ConfigurationText{text},
                                               kor::PropertiesDictionary(kor::Parser::ParsePropertyFileFormat("")));
        kor::FishingMinigameProperties properties(dict, kor::FishingMinigameProperties::BaseKeyName);
        kor::Timing timing(kor::StorageController::GameRoot().GetStorageDict("Timing"));
        auto runner = std::make_unique<kor::RoutineRunner>("GameRoutineRunner");
        auto minigame = std::make_unique<kor::FishingMinigame>(*runner, timing, properties);
        if (playing) minigame->StartPlaying();
        harness.Step(10);
        const float before = minigame->MarkerPosition();
        const std::uint64_t allocationsBefore = engine::bench::AllocationCount();
        for (auto _ : state) harness.Step();
        state.counters["allocs_per_frame"] = static_cast<double>(engine::bench::AllocationCount() - allocationsBefore) /
                                             static_cast<double>(state.iterations());
        if (playing && (!minigame->IsPlaying() || minigame->MarkerPosition() == before))
            state.SkipWithError("the play did not run");
        minigame.reset();
        runner.reset();
    }
    kor::AntiCheatDateTime::ResetForTesting();
    kor::StorageController::Shutdown();
    engine::Settings::Reload();
}

void BM_FishingMinigameFrame(benchmark::State& state) { Frames(state, true); }
void BM_EngineFrameWithoutPlay(benchmark::State& state) { Frames(state, false); }

BENCHMARK(BM_FishingMinigameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameWithoutPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
