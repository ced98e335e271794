// The entry point of every test executable. Each test starts the engine's shared generator from the
// same seed, so a test that draws (a shuffled cell, a random reward, a particle's spread) draws the
// same on every run, alone or after other tests, and a failure found once can be repeated. A test
// that wants other draws seeds the generator itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/Random.h"

namespace {

constexpr std::uint32_t TestSeed = 1;

class SeedEachTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { engine::Random::InitState(TestSeed); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // The listener list owns what is appended to it.
    testing::UnitTest::GetInstance()->listeners().Append(new SeedEachTest);
    return RUN_ALL_TESTS();
}
