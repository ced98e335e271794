// Decimal arithmetic, comparison and text: every price, balance and multiplier goes through these.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/platform/Culture.h"
#include "foundation/values/Decimal.h"

namespace {

using kor::Decimal;

// Typical game amounts: whole cash values, prices with two places, multipliers with a few places.
std::vector<Decimal> Amounts() {
    std::vector<Decimal> values;
    const char* texts[] = {"1500", "2.50", "0.175", "12345678", "99.99", "1.05", "250000", "0.1", "3", "7.25", "1000000.5", "0.333"};
    // Parsing from text keeps the amounts exact; 0.1 or 99.99 as a double literal would already be
    // slightly off.
    for (const char* text : texts) values.push_back(Decimal::Parse(text));
    return values;
}

// Values with many significant digits, where results need rounding beyond 28 places.
std::vector<Decimal> WideValues() {
    std::vector<Decimal> values;
    const char* texts[] = {"3.1415926535897932384626433833", "2.7182818284590452353602874714", "79228162514264.337593543950335",
                           "0.0000123456789012345678901234", "123456789012345678.90123456"};
    for (const char* text : texts) values.push_back(Decimal::Parse(text));
    return values;
}

// Times op on one pair per iteration. The caller builds the list before the loop, so parsing it is
// not timed, and a temporary list lives until this returns. The list must not be empty, since both
// indices are taken modulo its size.
template <typename Op>
void RunPairs(benchmark::State& state, const std::vector<Decimal>& values, Op op) {
    std::size_t i = 0;
    const std::size_t n = values.size();
    for (auto _ : state) {
        const Decimal& a = values[i % n];
        // Both indices depend only on i modulo n, so the same n pairs repeat. 7 shares no factor
        // with the list sizes used here (12, 5 and 4), so b also visits every value once per
        // cycle: 12 values start with pairs (0, 3), (1, 10), (2, 5). With 5 values, i = 2 pairs
        // element 2 with itself.
        const Decimal& b = values[(i * 7 + 3) % n];
        benchmark::DoNotOptimize(op(a, b));
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_DecimalAdd(benchmark::State& state) {
    RunPairs(state, Amounts(), [](const Decimal& a, const Decimal& b) { return a + b; });
}
BENCHMARK(BM_DecimalAdd);

// Whole numbers only, so there are no decimal places to align, unlike 2.50 + 1000000.5 among the
// amounts.
void BM_DecimalAddSameScale(benchmark::State& state) {
    const std::vector<Decimal> values = {Decimal(1500), Decimal(250000), Decimal(3), Decimal(12345678)};
    RunPairs(state, values, [](const Decimal& a, const Decimal& b) { return a + b; });
}
BENCHMARK(BM_DecimalAddSameScale);

// The fifth pair adds a value with 8 places to one with 28; the exact sum would need 46 digits, so
// it has to be rounded.
void BM_DecimalAddWide(benchmark::State& state) {
    RunPairs(state, WideValues(), [](const Decimal& a, const Decimal& b) { return a + b; });
}
BENCHMARK(BM_DecimalAddWide);

void BM_DecimalMultiply(benchmark::State& state) {
    RunPairs(state, Amounts(), [](const Decimal& a, const Decimal& b) { return a * b; });
}
BENCHMARK(BM_DecimalMultiply);

// The first pair multiplies two values of 28 places each, so the exact product has 56 places and
// must be cut back.
void BM_DecimalMultiplyRounded(benchmark::State& state) {
    RunPairs(state, WideValues(), [](const Decimal& a, const Decimal& b) { return a * b; });
}
BENCHMARK(BM_DecimalMultiplyRounded);

// No amount is zero, so every divisor is valid. The first quotient, 1500 / 12345678, never
// terminates.
void BM_DecimalDivide(benchmark::State& state) {
    RunPairs(state, Amounts(), [](const Decimal& a, const Decimal& b) { return a / b; });
}
BENCHMARK(BM_DecimalDivide);

// Every quotient in the cycle terminates early: 100 / 4 = 25, 2 / 100 = 0.02, 5000 / 5000 = 1, 4 /
// 250 = 0.016 and 250 / 2 = 125.
void BM_DecimalDivideExact(benchmark::State& state) {
    const std::vector<Decimal> values = {Decimal(100), Decimal(2), Decimal(5000), Decimal(4), Decimal(250)};
    RunPairs(state, values, [](const Decimal& a, const Decimal& b) { return a / b; });
}
BENCHMARK(BM_DecimalDivideExact);

void BM_DecimalDivideWide(benchmark::State& state) {
    RunPairs(state, WideValues(), [](const Decimal& a, const Decimal& b) { return a / b; });
}
BENCHMARK(BM_DecimalDivideWide);

void BM_DecimalCompare(benchmark::State& state) {
    RunPairs(state, Amounts(), [](const Decimal& a, const Decimal& b) { return a < b; });
}
BENCHMARK(BM_DecimalCompare);

void BM_DecimalRound(benchmark::State& state) {
    const std::vector<Decimal> values = Amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Decimal::Round(values[i++ % values.size()]));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DecimalRound);

void BM_DecimalParse(benchmark::State& state) {
    // Covers a sign, group separators and 29 significant digits as well as plain amounts.
    const std::vector<std::string> texts = {"1500", "2.50", "0.175", "12345678", "-99.99", "1,000,000.5", "3.1415926535897932384626433833"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Decimal::Parse(texts[i++ % texts.size()]));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DecimalParse);

void BM_DecimalFormat(benchmark::State& state) {
    const std::vector<Decimal> values = Amounts();
    // Looked up once outside the loop, so only the formatting is timed.
    const engine::NumberFormatInfo& format = engine::CultureInfo::Invariant().NumberFormat();
    char buffer[Decimal::MaxTextLength];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values[i++ % values.size()].FormatTo(buffer, format));
        // The buffer is overwritten on each pass and never read here; the barrier makes the
        // compiler treat pending writes to memory as needed.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DecimalFormat);

// Uses the same amounts in the same order as BM_DecimalFormat, so the two times compare directly.
void BM_DecimalToString(benchmark::State& state) {
    const std::vector<Decimal> values = Amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values[i++ % values.size()].ToString());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DecimalToString);

}  // namespace
