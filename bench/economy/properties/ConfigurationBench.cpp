// Reading a configuration text of 20,000 lines into its dictionaries (entries, base-key index,
// overrides and protected keys), as every game start does. Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Parser.h"

namespace {

// Building-like objects of ten lines each, with comments, blank lines and protected keys.
std::string MakeConfiguration(int lines) {
    std::string text;
    // The ten lines of an object average about 31 characters with a four-digit number, so 48 a
    // line leaves room and the text need not regrow.
    text.reserve(static_cast<std::size_t>(lines) * 48);
    int written = 0;
    // Whole objects only: 20,000 lines give building0 to building1999, while a request for 25
    // lines would yield 30.
    for (int object = 0; written < lines; ++object) {
        std::string key = "building" + std::to_string(object);
        text += "# " + key + "\n";
        text += key + ".type = commercial\n";
        // Levels cycle through 1 to 60: building59 gets 60 and building60 starts again at 1.
        text += key + ".unlockLevel = " + std::to_string(object % 60 + 1) + "\n";
        text += key + ".cost = Cash," + std::to_string(1000 + object * 25) + "\n";
        text += "[NotOverridable]" + key + ".size = 2\n";
        text += key + ".profit = [Cash,100|Cash,250|Cash,600]\n";
        text += key + ".upgradeDurationSeconds = [60, 600, 3600, 14400]\n";
        text += key + ".people = 25\n";
        text += key + ".xpReward = 12.5\n";
        text += "\n";
        // Must match the lines appended above, the comment and the blank one included, or the text
        // misses the requested length.
        written += 10;
    }
    return text;
}

void BM_ParseConfiguration(benchmark::State& state) {
    const std::string text = MakeConfiguration(static_cast<int>(state.range(0)));
    kor::OrderedStringDictionary overrides;
    // Every seventh object up to building1393 gets another cost. All of them exist in a text of
    // 20,000 lines.
    for (int i = 0; i < 200; ++i) overrides.Set("building" + std::to_string(i * 7) + ".cost", "Cash,999");
    for (auto _ : state) {
        // Built and destroyed inside the loop, so each iteration pays for both.
        kor::CombinedPropertiesDictionary dict(kor::ConfigurationText{text}, kor::PropertiesDictionary(overrides));
        benchmark::DoNotOptimize(dict.HasBaseKey("building1"));
    }
    state.SetLabel("target < 20 ms for 20000 lines");
}
BENCHMARK(BM_ParseConfiguration)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same text through the parser alone; the gap to the benchmark above is the cost of the
// dictionaries and overrides.
void BM_ParseConfigurationTextOnly(benchmark::State& state) {
    const std::string text = MakeConfiguration(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(kor::Parser::ParsePropertyFileFormat(text));
}
BENCHMARK(BM_ParseConfigurationTextOnly)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
