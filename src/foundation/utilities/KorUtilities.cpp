/*
 * Picks plural keys through a tolerant float comparison, and rounds decimals by scaling them up,
 * rounding to a whole number and scaling back.
 */
#include "foundation/utilities/KorUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kor {

namespace detail {

bool Approximately(float a, float b) {
    // Against 0 the relative part is a millionth of the value itself and never reaches it, so only
    // the tiny absolute floor can match: -0.001 is not about 0.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

}  // namespace detail

bool KorUtilities::IsSingular(float value) {
    // So 0, 0.5 and 1 are singular, while 1.5 and -1 are plural.
    return detail::Approximately(value, 0.0f) || detail::Approximately(value, 1.0f) || (value > 0.0f && value < 1.0f);
}

std::string KorUtilities::QuantityKey(float quantity, std::string_view baseKey) {
    std::string key(baseKey);
    key += IsSingular(quantity) ? "$1" : "$n";
    return key;
}

Decimal KorUtilities::Round(const Decimal& value, RoundingMethod method, int precision) {
    // The power is computed in double precision and converted, as the stored prices were rounded.
    const Decimal power = precision > 0 ? Decimal::FromDouble(std::pow(10.0, precision)) : Decimal::One;
    Decimal scaled = precision > 0 ? value * power : value;
    switch (method) {
        case RoundingMethod::Ceiling: scaled = Decimal::Ceiling(scaled); break;
        case RoundingMethod::Floor: scaled = Decimal::Floor(scaled); break;
        // Ties go to the even neighbour: 2.345 at precision 2 becomes 234.5, then 234, then 2.34.
        case RoundingMethod::Nearest: scaled = Decimal::Round(scaled, MidpointRounding::ToEven); break;
        default: break;
    }
    return precision > 0 ? scaled / power : scaled;
}

void KorUtilities::CopyPathsFrom(engine::PolygonCollider2D& to, const engine::PolygonCollider2D& from) {
    to.SetPoints(from.Points());
}

}  // namespace kor
