// Several splines strung into one path, queried by a fraction of the combined length. The splines
// are not owned and must outlive this object; it follows their length changes.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "presentation/splines/BezierSpline.h"

namespace kor::Splines {

class CombinedBezierSpline {
public:
    using Vector3 = engine::Vector3;

    explicit CombinedBezierSpline(std::vector<BezierSpline*> splines);
    ~CombinedBezierSpline();
    CombinedBezierSpline(const CombinedBezierSpline&) = delete;
    CombinedBezierSpline& operator=(const CombinedBezierSpline&) = delete;

    float ArcLength() const { return _arcLengths.empty() ? 0.0f : _arcLengths.back(); }

    // The chosen spline's curve parameter is the length fraction within it. A failed lookup (no
    // splines, or t not a number) gives the zero vector.
    Vector3 GetPoint(float t) const;
    Vector3 GetVelocity(float t) const;
    Vector3 GetDirection(float t) const;
    Vector3 GetUniformPoint(float t) const;
    Vector3 GetUniformVelocity(float t) const;
    Vector3 GetUniformDirection(float t) const;

    // The spline that holds the fraction t of the combined length and the fraction within it; false
    // (logged) when there is none.
    bool CalcInterpolantAtT(float t, int& index, float& tInSpline) const;

private:
    Vector3 Query(float t, Vector3 (BezierSpline::*query)(float) const) const;
    void OnArcLengthChanged(BezierSpline& spline);
    void Recalculate();

    std::vector<BezierSpline*> _splines;  // not owned
    std::vector<float> _arcLengths;
};

}  // namespace kor::Splines
