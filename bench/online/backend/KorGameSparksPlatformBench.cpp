// The backend pump: 10,000 actions queued by 8 threads during one frame, then the next frame's
// UpdateFromMainThread that runs them all (target under 2 ms). Only the pump is timed; the
// producers' queueing happens before it, as it does on the client's threads between frames. A
// second figure times the producers' side alone, which contends for the lock only while the
// pump swaps its lists.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "online/backend/KorGameSparksPlatform.h"

namespace {

constexpr int Threads = 8;
constexpr int Actions = 10000;

void Queue(kor::KorGameSparksPlatform& platform, std::atomic<long long>& sum) {
    std::vector<std::thread> producers;
    for (int t = 0; t < Threads; ++t) {
        producers.emplace_back([&platform, &sum, t] {
            for (int i = t; i < Actions; i += Threads) platform.ExecuteOnMainThread([&sum, i] { sum += i; });
        });
    }
    for (std::thread& producer : producers) producer.join();
}

void BM_PumpTenThousandActionsFromEightThreads(benchmark::State& state) {
    kor::KorGameSparksPlatform platform("bench-device", "key", "secret");
    std::atomic<long long> sum{0};
    for (auto _ : state) {
        state.PauseTiming();
        Queue(platform, sum);
        state.ResumeTiming();
        platform.UpdateFromMainThread();
    }
    benchmark::DoNotOptimize(sum.load());
    state.SetItemsProcessed(state.iterations() * Actions);
}
BENCHMARK(BM_PumpTenThousandActionsFromEightThreads)->Unit(benchmark::kMillisecond);

void BM_QueueTenThousandActionsFromEightThreads(benchmark::State& state) {
    kor::KorGameSparksPlatform platform("bench-device", "key", "secret");
    std::atomic<long long> sum{0};
    for (auto _ : state) {
        Queue(platform, sum);
        state.PauseTiming();
        platform.UpdateFromMainThread();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sum.load());
}
BENCHMARK(BM_QueueTenThousandActionsFromEightThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
