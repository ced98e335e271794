// Replays every stored input of every fuzz target - the seed corpus and the inputs that once broke
// a target (tests/fuzz/regressions/<target>/) - through the same entry points the fuzzer calls, so
// that every normal build and the sanitizer build run them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace kor::fuzz {
// Test names and messages show the target's name.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.Name; }
}  // namespace kor::fuzz

namespace {

namespace fs = std::filesystem;

const fs::path FuzzFolder = fs::path(KOR5_SOURCE_DIR) / "tests" / "fuzz";

std::vector<fs::path> InputsIn(const fs::path& folder) {
    std::vector<fs::path> inputs;
    if (!fs::is_directory(folder)) return inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.') inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzRegressionTest : public testing::TestWithParam<kor::fuzz::FuzzTarget> {
protected:
    // Runs every input of the folder; returns how many there were.
    static std::size_t Replay(const kor::fuzz::FuzzTarget& target, const fs::path& folder) {
        const std::vector<fs::path> inputs = InputsIn(folder);
        for (const fs::path& input : inputs) {
            SCOPED_TRACE(input.string());
            const std::vector<std::uint8_t> bytes = ReadBytes(input);
            EXPECT_NO_THROW(target.Run(bytes));
        }
        return inputs.size();
    }
};

TEST_P(FuzzRegressionTest, StoredInputsPass) {
    const kor::fuzz::FuzzTarget& target = GetParam();
    // Every target starts from a seed corpus; an empty one would leave the fuzzer blind.
    EXPECT_GT(Replay(target, FuzzFolder / "corpus" / std::string(target.Name)), 0u);
    Replay(target, FuzzFolder / "regressions" / std::string(target.Name));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest,
                         testing::ValuesIn(kor::fuzz::FuzzTargets().begin(), kor::fuzz::FuzzTargets().end()),
                         [](const testing::TestParamInfo<kor::fuzz::FuzzTarget>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
