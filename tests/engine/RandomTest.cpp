/*
 * Checks the bounds, spread and repeatability of the engine's random draws. The generator is
 * shared static state, so tests whose result depends on the drawn values seed it with InitState
 * first, which also makes the statistical checks give the same result on every run. A Stream is
 * built from a salt after seeding and then draws without moving the shared sequence.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/platform/Random.h"

namespace {

using engine::Random;

TEST(Random, IntegerRangeExcludesItsUpperBound) {
    Random::InitState(7);
    struct Case {
        int min;
        int maxExclusive;
    };
    for (const Case c : {Case{0, 1}, Case{-3, 4}, Case{0, 10}, Case{INT_MAX - 2, INT_MAX}}) {
        std::map<int, int> counts;
        for (int i = 0; i < 5000; ++i) {
            int value = Random::Range(c.min, c.maxExclusive);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.maxExclusive);
            ++counts[value];
        }
        // The range -3 to 4 must give seven different values; with at most ten values and 5000
        // draws, a missing one points to a wrong range and not to chance.
        EXPECT_EQ(counts.size(), static_cast<std::size_t>(c.maxExclusive - c.min)) << "every value turns up";
    }
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 2^32 - 1, does not fit an int, so a plain signed subtraction of
        // the bounds would overflow.
        int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
}

TEST(Random, EmptyRangesGiveTheLowerBound) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(3.0f, 1.0f), 3.0f);
}

TEST(Random, FloatDrawsStayWithinBothBounds) {
    Random::InitState(11);
    struct Case {
        float min;
        float max;
    };
    // The last range is 6e38 wide, more than a float can hold, so max - min would be infinite.
    for (const Case c : {Case{0.0f, 1.0f}, Case{0.1f, 0.3f}, Case{-5.0f, 5.0f}, Case{-3.0e38f, 3.0e38f}}) {
        float lowest = c.max, highest = c.min;
        for (int i = 0; i < 5000; ++i) {
            float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // Halving each bound first keeps the width finite. For -5 to 5 the margin is 5 * 0.02 =
        // 0.1, so some draw must fall below -4.9.
        EXPECT_LT(lowest, c.min + (c.max / 2 - c.min / 2) * 0.02f) << "draws reach near the lower bound";
        EXPECT_GT(highest, c.max - (c.max / 2 - c.min / 2) * 0.02f) << "draws reach near the upper bound";
    }
    for (int i = 0; i < 5000; ++i) {
        float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(Random, DrawsAreEvenlySpread) {
    Random::InitState(2024);
    std::vector<int> counts(10, 0);
    for (int i = 0; i < 100000; ++i) ++counts[static_cast<std::size_t>(Random::Range(0, 10))];
    for (int count : counts) {
        // Each value is expected 10000 times with a standard deviation of about 95, so the 5%
        // margin is wide.
        EXPECT_GT(count, 9500);
        EXPECT_LT(count, 10500);
    }
}

TEST(Random, SameSeedRepeatsTheSameDraws) {
    auto draws = [](std::uint32_t seed) {
        Random::InitState(seed);
        std::vector<double> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(Random::Range(0, 1000));
            values.push_back(Random::Range(-1.0f, 1.0f));
            values.push_back(Random::Value());
        }
        return values;
    };
    EXPECT_EQ(draws(42), draws(42));
    EXPECT_NE(draws(42), draws(43));
}

// A stream's draws leave the shared sequence where it was, and after the same seed a stream of the same
// salt repeats its own draws (a reproducible run stays reproducible with a feature drawing apart).
TEST(Random, AStreamDrawsApartFromTheSharedSequenceAndRepeatsAfterTheSameSeed) {
    const auto shared = [](bool withStream) {
        Random::InitState(7);
        // The stream is built in both runs, so they differ only in whether it draws.
        Random::Stream stream(3);
        std::vector<double> values;
        for (int i = 0; i < 20; ++i) {
            // Stream draws are stored as -1000 to -1099, so the sign is enough to filter them out
            // below.
            if (withStream) values.push_back(-1000 - stream.Range(0, 100));
            values.push_back(Random::Range(0, 1000));
        }
        std::vector<double> sharedOnly;
        for (const double value : values)
            if (value >= 0) sharedOnly.push_back(value);
        return sharedOnly;
    };
    EXPECT_EQ(shared(true), shared(false));
    const auto streamDraws = [](std::uint32_t seed, std::uint32_t salt) {
        Random::InitState(seed);
        Random::Stream stream(salt);
        std::vector<double> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(stream.Range(0, 1000));
            values.push_back(stream.Range(0.75f, 1.25f));
            values.push_back(stream.Value());
        }
        return values;
    };
    EXPECT_EQ(streamDraws(7, 3), streamDraws(7, 3));
    EXPECT_NE(streamDraws(7, 3), streamDraws(7, 4));
    // The seed reaches the stream too, not just its salt.
    EXPECT_NE(streamDraws(7, 3), streamDraws(8, 3));
}

}  // namespace
