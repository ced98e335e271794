// Rounding of coordinates down to a number of decimals (for snapping authored points).
#pragma once

#include <cmath>

namespace kor::Splines {

class MathUtils {
public:
    MathUtils() = delete;

    static float Pow10(int power) { return static_cast<float>(std::pow(10.0, power)); }
    // Down, not towards zero: Floor(-1.234, 100) is -1.24.
    static float Floor(float value, float pow10) { return std::floor(value * pow10) / pow10; }
    static float Floor(float value, int digits) { return Floor(value, Pow10(digits)); }
};

}  // namespace kor::Splines
