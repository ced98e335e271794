// Small static helpers shared across the game: the singular-or-plural translation key of a quantity,
// decimal rounding and copying a collider's outline.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/PolygonCollider2D.h"
#include "foundation/values/Decimal.h"
#include "foundation/values/RoundingMethod.h"

namespace kor {

namespace detail {
// The engine's float comparison: the difference is below a millionth of the larger magnitude, or
// below eight times the smallest positive float.
bool Approximately(float a, float b);
}  // namespace detail

class KorUtilities {
public:
    KorUtilities() = delete;

    // About 0, about 1, or strictly between them.
    static bool IsSingular(float value);

    // `baseKey` + "$1" for a singular quantity, else + "$n": the key of a translation's plural form.
    static std::string QuantityKey(float quantity, std::string_view baseKey);

    // Rounds to `precision` decimals (0 or below: to whole numbers) by the method; a method value
    // outside the enumeration leaves the value unrounded. A power of ten beyond the decimal range
    // (precision above 28), or a scaled value beyond it, is DecimalOverflowError.
    static Decimal Round(const Decimal& value, RoundingMethod method, int precision);

    // Gives `to` the outline of `from` (an engine polygon collider has one closed outline path).
    static void CopyPathsFrom(engine::PolygonCollider2D& to, const engine::PolygonCollider2D& from);
};

}  // namespace kor
