/*
 * Prices waiting time and missing cash in gold. Time is looked up in a bracket table that is built
 * on first use and then scaled by a configured factor; missing cash is priced as a share of a
 * given maximum. Neither calculation changes any state beyond that table.
 */
#include "currency/GoldCostUtility.h"

#include <algorithm>
#include <cmath>

namespace kor {

const std::array<GoldCostUtility::GoldCostBucket, GoldCostUtility::BucketCount>& GoldCostUtility::GoldCosts() {
    static const std::array<GoldCostBucket, BucketCount> buckets = [] {
        constexpr std::array<std::int64_t, BucketCount> hours{1,   2,   3,   5,   8,   12,  17,  23,  30,  38,
                                                              47,  57,  68,  80,  93,  107, 122, 138, 155, 173,
                                                              192, 212, 233, 255, 278, 302, 327, 353, 380, 999999999};
        std::array<GoldCostBucket, BucketCount> result{};
        // Bracket i costs i + 1 gold: up to 3600 s costs 1, up to 7200 s costs 2, and the
        // open-ended last one costs 30.
        for (std::size_t i = 0; i < BucketCount; ++i)
            result[i] = GoldCostBucket{Decimal(hours[i]) * Decimal(3600), Decimal(static_cast<int>(i) + 1)};
        return result;
    }();
    return buckets;
}

Decimal GoldCostUtility::GetSpeedupCostGoldForSeconds(const Multipliers& multipliers, std::int64_t seconds) {
    Decimal factor = multipliers.GetMultiplier(MultiplierType::UpspeedGoldCost);
    const auto& buckets = GoldCosts();
    const GoldCostBucket* bucket = &buckets.back();
    Decimal wanted(seconds);
    // The bounds ascend, so the first match is the cheapest: 3600 s stays in bracket 1, while 3601
    // s falls into bracket 2. Zero or negative times also land in bracket 1.
    for (const auto& candidate : buckets) {
        if (candidate.MaxSeconds >= wanted) {
            bucket = &candidate;
            break;
        }
    }
    // With a factor of 0.25, a 2-gold bracket gives 0.5, which rounds to 0 and is then raised to
    // 1.
    Decimal price = Decimal::Round(bucket->GoldCost * factor, MidpointRounding::ToEven);
    return Decimal::Max(Decimal::One, price);
}

Decimal GoldCostUtility::GetGoldCostForMissingCash(const Decimal& currentCash, const Decimal& cashCost,
                                                   std::int32_t maxGoldCost) {
    // Also keeps the division below from dividing by zero.
    if (cashCost <= Decimal::Zero) return Decimal::Zero;
    // Single precision on purpose: the price players have always seen (cash 900 of 1000 costs 2
    // gold of 10, not 1, because 1 - 0.9f is slightly above 0.1).
    float share = (currentCash / cashCost).ToFloat();
    // Surplus cash would give a negative share and negative cash one above 1; the clamp keeps the
    // price within 0..maxGoldCost.
    float missing = std::clamp(1.0f - share, 0.0f, 1.0f);
    float gold = std::ceil(missing * static_cast<float>(maxGoldCost));
    return Decimal::FromFloat(gold);
}

}  // namespace kor
