// The gold price of time (30 fixed brackets scaled by the server's speed-up factor, at least 1
// gold) and the gold that stands in for missing cash.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/values/Decimal.h"
#include "foundation/config/Multipliers.h"

namespace kor {

class GoldCostUtility {
public:
    GoldCostUtility() = delete;

    struct GoldCostBucket {
        Decimal MaxSeconds;  // the longest time this bracket prices (hours x 3600)
        Decimal GoldCost;    // the price of any time up to MaxSeconds, before the factor
    };
    static constexpr std::size_t BucketCount = 30;

    // The brackets, shortest first; built once.
    static const std::array<GoldCostBucket, BucketCount>& GoldCosts();

    // The first bracket whose bound is at least `seconds` (the last one beyond it), times the
    // UpspeedGoldCost factor, rounded to the nearest whole number with halves to even, at least 1.
    static Decimal GetSpeedupCostGoldForSeconds(const Multipliers& multipliers, std::int64_t seconds);

    // The share of maxGoldCost that the missing part of cashCost stands for, in single precision
    // and rounded up: 0 when cashCost <= 0 or the cash covers it.
    static Decimal GetGoldCostForMissingCash(const Decimal& currentCash, const Decimal& cashCost,
                                             std::int32_t maxGoldCost);
};

}  // namespace kor
