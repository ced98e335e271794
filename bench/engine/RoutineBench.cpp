// One engine frame with thousands of live routines (the target: 5,000 every-frame routines stepped in
// under 100 µs), and the heap allocations a steady-state frame makes (expected: none).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/testing/Harness.h"

namespace {

struct Host : engine::Component {};

// The coroutine keeps a reference, not a copy, so the counter must outlive every step of the
// routine. Each resume adds one and yields again; the routine never ends by itself.
engine::Routine EveryFrame(std::uint64_t& steps) {
    for (;;) {
        ++steps;
        co_yield engine::NextFrame();
    }
}

// A billion seconds is over 31 years, so these routines stay waiting for the whole run and a frame
// measures only what waiting ones cost.
engine::Routine Waiting() {
    for (;;) co_yield engine::WaitForSeconds(1e9f);
}

// The inner routine never finishes, so the outer one stays suspended on it and the steps are
// counted by the inner one.
engine::Routine Outer(std::uint64_t& steps) { co_yield EveryFrame(steps); }

enum class Kind { NextFrame, Seconds, Nested };

void StepRoutines(benchmark::State& state, Kind kind) {
    engine::testing::Harness harness;
    const auto count = static_cast<int>(state.range(0));
    // A few hosts, like the scene components that own the game's routines.
    Host* hosts[8];
    for (Host*& host : hosts) host = &engine::GameObject::Create("host").AddComponent<Host>();
    std::uint64_t steps = 0;
    for (int i = 0; i < count; ++i) {
        // Dealt out in turn: 5,000 routines put 625 on each of the eight hosts.
        Host& host = *hosts[i % 8];
        switch (kind) {
            case Kind::NextFrame:
                host.StartCoroutine(EveryFrame(steps));
                break;
            case Kind::Seconds:
                host.StartCoroutine(Waiting());
                break;
            case Kind::Nested:
                host.StartCoroutine(Outer(steps));
                break;
        }
    }
    harness.Step(3);  // past the first frames' list growth
    // Read after the set-up and the first three frames, so that starting the routines does not
    // count as a frame's allocations.
    const std::uint64_t allocationsBefore = engine::bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        harness.Step();
        ++frames;
    }
    state.counters["allocations/frame"] =
        static_cast<double>(engine::bench::AllocationCount() - allocationsBefore) / static_cast<double>(frames);
    state.counters["routines"] = count;
    // Keeps the counter's writes observable. It stays 0 for the waiting kind, whose routines never
    // touch it.
    benchmark::DoNotOptimize(steps);
}

void BM_StepNextFrameRoutines(benchmark::State& state) { StepRoutines(state, Kind::NextFrame); }
void BM_StepWaitingRoutines(benchmark::State& state) { StepRoutines(state, Kind::Seconds); }
void BM_StepNestedRoutines(benchmark::State& state) { StepRoutines(state, Kind::Nested); }

BENCHMARK(BM_StepNextFrameRoutines)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepWaitingRoutines)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepNestedRoutines)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Components with an Update each, for comparison with routines.
struct Ticker : engine::Component {
    // Update dereferences this without a check, so it must be set before the first frame is
    // stepped.
    std::uint64_t* ticks = nullptr;
    void Update() override { ++*ticks; }
};

void BM_UpdateComponents(benchmark::State& state) {
    engine::testing::Harness harness;
    std::uint64_t ticks = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // The pointer is set right after the component is added, ahead of the first Step below.
        // All tickers share the one counter, so 5,000 of them add 5,000 when each updates once.
        engine::GameObject::Create("ticker").AddComponent<Ticker>().ticks = &ticks;
    }
    harness.Step(3);
    const std::uint64_t allocationsBefore = engine::bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        harness.Step();
        ++frames;
    }
    state.counters["allocations/frame"] =
        static_cast<double>(engine::bench::AllocationCount() - allocationsBefore) / static_cast<double>(frames);
    benchmark::DoNotOptimize(ticks);
}

BENCHMARK(BM_UpdateComponents)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
