// The integer arithmetic of the statistics: counters and reports that pass amounts through 32- or
// 64-bit integers clamp at the ends of the range instead of overflowing, so a huge amount or a long
// run of additions can never wrap a counter or stop the game.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/values/Decimal.h"

namespace kor::statistics {

// The amount with its fraction dropped (toward zero), clamped to the 32-bit range.
inline std::int32_t ToInt32(const Decimal& amount) {
    static const Decimal max(std::numeric_limits<std::int32_t>::max());
    static const Decimal min(std::numeric_limits<std::int32_t>::min());
    if (amount >= max) return std::numeric_limits<std::int32_t>::max();
    if (amount <= min) return std::numeric_limits<std::int32_t>::min();
    return amount.ToInt32();
}

// The same in the 64-bit range.
inline std::int64_t ToInt64(const Decimal& amount) {
    static const Decimal max(static_cast<long long>(std::numeric_limits<std::int64_t>::max()));
    static const Decimal min(static_cast<long long>(std::numeric_limits<std::int64_t>::min()));
    if (amount >= max) return std::numeric_limits<std::int64_t>::max();
    if (amount <= min) return std::numeric_limits<std::int64_t>::min();
    return amount.ToInt64();
}

inline std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t Add(std::int32_t value, std::int32_t delta) {
    return Clamp32(static_cast<std::int64_t>(value) + delta);
}

inline std::int64_t Add(std::int64_t value, std::int64_t delta) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(value, delta, &result))
        return delta > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return result;
}

}  // namespace kor::statistics
