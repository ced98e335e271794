// The save writer's string table when many distinct long texts share the sampled hash it looks
// them up by: fixed-width texts from one template whose numbers sit where that hash does not look
// (found through the hash itself). Its own file, as its code beside the main storage benchmarks
// changed what the compiler inlined in theirs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/storage/StorageHash.h"
#include "foundation/storage/StorageList.h"
#include "foundation/storage/StorageWriter.h"

namespace {

using kor::StorageList;
using kor::StorageValue;

// `count` distinct texts of 200 bytes, then each again in a shuffled order: one crowd (second
// argument 1), or, to compare with, the same texts with their numbers at the start, where the
// sampled hash tells them apart (0). With a crowd the time per string ("strings/s") must stay
// within a constant factor of the other's as the count grows (both slow down once the texts and
// the output no longer fit in the caches).
void BM_StorageEncodeCrowdedTexts(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const bool crowded = state.range(1) != 0;
    std::string pattern(200, ' ');
    std::uint32_t seed = 7;
    for (char& c : pattern) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>('a' + (seed >> 24) % 26);
    }
    std::size_t at = 0;
    auto numbered = [&](std::size_t number) {
        std::string text = pattern;
        std::string digits = std::to_string(1000000 + number).substr(1);
        text.replace(at, digits.size(), digits);
        return text;
    };
    while (crowded && kor::storage_detail::HashTextSample(numbered(0)) != kor::storage_detail::HashTextSample(numbered(999999)))
        ++at;

    auto texts = std::make_shared<StorageList>();
    for (std::size_t i = 0; i < count; ++i) texts->push_back(StorageValue(numbered(i)));
    std::vector<StorageValue> again(texts->begin(), texts->end());
    for (std::size_t i = again.size(); i > 1; --i) {
        seed = seed * 1664525u + 1013904223u;
        std::swap(again[i - 1], again[seed % i]);
    }
    for (StorageValue& text : again) texts->push_back(std::move(text));
    StorageValue tree(texts);
    std::size_t bytes = kor::StorageWriter::Encode(tree).size();

    for (auto _ : state) {
        kor::StorageWriter writer;
        writer.SerializeObject(tree);
        benchmark::DoNotOptimize(writer.Data().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["strings/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 2 * count), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StorageEncodeCrowdedTexts)
    ->ArgsProduct({benchmark::CreateRange(256, 16384, 4), {0, 1}})
    ->ArgNames({"texts", "crowded"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
