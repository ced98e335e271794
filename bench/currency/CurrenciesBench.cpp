// Adding and comparing currency collections: every price and reward goes through these. Up to
// eight names must not touch the heap (allocs_per_iter stays 0); more names may.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "currency/Currencies.h"

namespace {

// Names holds twelve entries, so names must not exceed 12. Entry i gets 100 * (i + 1) + offset:
// Make(4, 7) gives Cash 107, Gold 207, XP 307 and SilverKey 407.
kor::Currencies Make(int names, int offset) {
    static const char* const Names[] = {"Cash", "Gold", "XP", "SilverKey", "GoldKey", "Token",
                                        "Crane", "FishingRod", "Fish", "Building", "Extra1", "Extra2"};
    kor::Currencies currencies;
    for (int i = 0; i < names; ++i) currencies.SetValue(Names[i], kor::Decimal(100 * (i + 1) + offset));
    return currencies;
}

// The caller reads before once its inputs are built, so only the loop's own allocations are
// averaged here.
void ReportAllocations(benchmark::State& state, std::uint64_t before, int names) {
    double perIteration = static_cast<double>(engine::bench::AllocationCount() - before) /
                          static_cast<double>(state.iterations());
    state.counters["allocs_per_iter"] = perIteration;
    // The average is above zero after even one allocation in the whole run, so a single one fails
    // a small collection. The run with 12 names only reports its figure.
    if (names <= static_cast<int>(kor::Currencies::InlineCapacity) && perIteration > 0)
        state.SkipWithError("a collection of up to eight names allocated on the heap");
}

void BM_CurrenciesAdd(benchmark::State& state) {
    const int names = static_cast<int>(state.range(0));
    kor::Currencies balance = Make(names, 0);
    kor::Currencies reward = Make(names, 7);
    std::uint64_t before = engine::bench::AllocationCount();
    for (auto _ : state) {
        kor::Currencies sum = balance + reward;
        kor::Currencies rest = sum - reward;
        benchmark::DoNotOptimize(rest);
    }
    ReportAllocations(state, before, names);
}
BENCHMARK(BM_CurrenciesAdd)->Arg(1)->Arg(4)->Arg(8)->Arg(12);

void BM_CurrenciesCompare(benchmark::State& state) {
    const int names = static_cast<int>(state.range(0));
    kor::Currencies a = Make(names, 0);
    kor::Currencies b = Make(names, 0);
    // One more than a holds of each name: with four names the last price is 401 SilverKey against
    // 400. a and b are equal, so no difference can end their comparison early.
    kor::Currencies price = Make(names, 1);
    std::uint64_t before = engine::bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(a == b);
        benchmark::DoNotOptimize(a.MissingCurrency(price.GetCurrency(names - 1)));
    }
    ReportAllocations(state, before, names);
}
BENCHMARK(BM_CurrenciesCompare)->Arg(1)->Arg(4)->Arg(8)->Arg(12);

}  // namespace
