/*
 * Checks the gold prices for skipping waiting time and for covering missing cash. The first test
 * fixes the table of 30 time brackets, the second looks up prices in it with a multiplier applied,
 * and the third prices the uncovered share of a cost.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "currency/GoldCostUtility.h"
#include "foundation/config/OrderedStringDictionary.h"

namespace kor {
namespace {

// Sets the factor through the pull response and returns fresh multipliers, so no row inherits the
// factor of another.
Multipliers WithFactor(const char* factor) {
    Multipliers multipliers;
    multipliers.HandlePullResponse(OrderedStringDictionary{{"upspeedGoldCostMultiplier", factor}});
    return multipliers;
}

TEST(GoldCostUtilityTest, BracketTable) {
    const auto& buckets = GoldCostUtility::GoldCosts();
    ASSERT_EQ(buckets.size(), 30u);
    EXPECT_EQ(buckets[0].MaxSeconds, Decimal(3600));
    EXPECT_EQ(buckets[3].MaxSeconds, Decimal(5 * 3600));
    EXPECT_EQ(buckets[29].MaxSeconds, Decimal(999999999LL * 3600));
    for (std::size_t i = 0; i < buckets.size(); ++i) EXPECT_EQ(buckets[i].GoldCost, Decimal(static_cast<int>(i) + 1));
    // From bracket 3 on, bracket n is n - 2 hours wide.
    for (std::size_t n = 3; n < 30; ++n)
        EXPECT_EQ(buckets[n - 1].MaxSeconds - buckets[n - 2].MaxSeconds, Decimal(static_cast<int>(n - 2) * 3600)) << n;
}

TEST(GoldCostUtilityTest, SpeedupPrices) {
    struct Case {
        const char* Factor;
        std::int64_t Seconds;
        int Gold;
    };
    const std::int64_t hour = 3600;
    // Upper limits are inclusive: 3600 seconds cost 1, 3601 cost 2. The factor scales the bracket
    // price, then halves round to even: 8 hours are bracket 5, times 0.5 is 2.5, so 2. The result
    // does not drop below 1, as 1 hour at 0.5 shows.
    const Case cases[] = {
        {"1", 1, 1},           {"1", 0, 1},           {"1", -50, 1},          {"1", 3600, 1},
        {"1", 3601, 2},        {"1", 7200, 2},        {"1", 7201, 3},         {"1", 4 * hour, 4},
        {"1", 24 * hour, 9},   {"1", 380 * hour, 29}, {"1", 381 * hour, 30},  {"1", 100LL * 365 * 24 * hour, 30},
        {"1", INT64_MAX, 30},  {"0.5", 1 * hour, 1},  {"0.5", 3 * hour, 2},   {"0.5", 5 * hour, 2},
        {"0.5", 8 * hour, 2},  {"2", 12 * hour, 12},  {"0", 30 * hour, 1},    // 0 is clamped to 0.1: 0.9 -> 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("factor ") + c.Factor + ", seconds " + std::to_string(c.Seconds));
        EXPECT_EQ(GoldCostUtility::GetSpeedupCostGoldForSeconds(WithFactor(c.Factor), c.Seconds), Decimal(c.Gold));
    }
}

TEST(GoldCostUtilityTest, GoldForMissingCashInSinglePrecision) {
    struct Case {
        const char* Cash;
        const char* Cost;
        int MaxGold;
        int Gold;
    };
    // The price is the missing share of the cost times MaxGold, rounded up: 250 of 1000 leaves
    // 0.75, so 7.5 becomes 8. Negative cash is capped at MaxGold, and a cost of zero or less gives
    // 0 before any division can matter.
    const Case cases[] = {
        {"0", "1000", 10, 10},   {"250", "1000", 10, 8}, {"500", "1000", 10, 5}, {"999", "1000", 10, 1},
        {"900", "1000", 10, 2},  // 1 - 0.9f is slightly above 0.1
        {"1000", "1000", 10, 0}, {"5000", "1000", 10, 0}, {"-50", "1000", 10, 10}, {"10", "0", 10, 0},
        {"10", "-5", 10, 0},     {"0", "1000", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Cash) + " of " + c.Cost);
        EXPECT_EQ(GoldCostUtility::GetGoldCostForMissingCash(Decimal::Parse(c.Cash), Decimal::Parse(c.Cost), c.MaxGold),
                  Decimal(c.Gold));
    }
}

}  // namespace
}  // namespace kor
