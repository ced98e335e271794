// The curve formulas of quadratic and cubic Bezier curves.
#pragma once

#include <algorithm>

#include "engine/math/Vector3.h"

namespace kor::Splines {

class BezierUtils {
public:
    BezierUtils() = delete;
    using Vector3 = engine::Vector3;

    // t clamped to 0..1.
    static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        const float u = 1.0f - t;
        return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
    }
    // t used unchanged.
    static Vector3 GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
        return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
    }
    // t clamped to 0..1.
    static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        const float u = 1.0f - t;
        return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
    }
    // t clamped to 0..1.
    static Vector3 GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        const float u = 1.0f - t;
        return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
    }
};

}  // namespace kor::Splines
