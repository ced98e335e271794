// Reads of the clocks that every timer makes every frame: the trusted clock's UtcNow (target under
// 50 ns) and the game clocks of Timing (target under 0.5 us), with the heap allocations per read
// (expected: none).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "AllocationCounter.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"

namespace {

// One application run: the engine on a manual clock, the save tree in memory, the trusted clock
// initialised (offline: nothing listens on the discard port) and a game clock created.
class ClockRun {
public:
    ClockRun() {
        kor::StorageController::Initialize(std::nullopt);
        engine::Settings::LoadFromText("GameServer.Host=http://127.0.0.1:9\n");
        kor::AntiCheatDateTime::UtcNow();
        _timing.GameTime();
        _timing.AnimationTime();
        _harness.Step(2);
    }
    ~ClockRun() {
        kor::AntiCheatDateTime::ResetForTesting();
        kor::StorageController::Shutdown();
    }
    kor::Timing& Timing() { return _timing; }

private:
    engine::testing::Harness _harness;
    kor::StorageDictionary _storage;
    kor::Timing _timing{_storage};
};

template <class Read>
void MeasureReads(benchmark::State& state, Read read) {
    const std::uint64_t before = engine::bench::AllocationCount();
    std::uint64_t reads = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read());
        ++reads;
    }
    state.counters["allocations/read"] =
        static_cast<double>(engine::bench::AllocationCount() - before) / static_cast<double>(reads);
}

void BM_AntiCheatDateTimeUtcNow(benchmark::State& state) {
    ClockRun run;
    MeasureReads(state, [] { return kor::AntiCheatDateTime::UtcNow(); });
}
BENCHMARK(BM_AntiCheatDateTimeUtcNow);

void BM_TimingUtcNow(benchmark::State& state) {
    ClockRun run;
    MeasureReads(state, [] { return kor::Timing::UtcNow(); });
}
BENCHMARK(BM_TimingUtcNow);

void BM_TimingGameTime(benchmark::State& state) {
    ClockRun run;
    MeasureReads(state, [&run] { return run.Timing().GameTime(); });
}
BENCHMARK(BM_TimingGameTime);

void BM_TimingAnimationTime(benchmark::State& state) {
    ClockRun run;
    MeasureReads(state, [&run] { return run.Timing().AnimationTime(); });
}
BENCHMARK(BM_TimingAnimationTime);

void BM_TimingGetDeltaTime(benchmark::State& state) {
    ClockRun run;
    MeasureReads(state, [&run] { return run.Timing().GetDeltaTime(kor::DeltaTimeType::Game); });
}
BENCHMARK(BM_TimingGetDeltaTime);

}  // namespace
