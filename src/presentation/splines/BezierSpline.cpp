/*
 * Holds a chain of cubic Bezier curves as one flat list of points, with an anchor at each multiple
 * of three and its handles on either side. An anchor and its handles form a triple that shares one
 * mode and one coordinate space. Most edits first restore the mode's rule between the handles,
 * then rebuild a table of lengths along the spline. UniformToParameter searches that table to turn
 * a share of the length into the t that GetPoint, GetVelocity and GetDirection take.
 */
#include "presentation/splines/BezierSpline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Transform.h"
#include "presentation/splines/BezierUtils.h"
#include "presentation/splines/ExtensionMethods.h"

namespace kor::Splines {

namespace {

using engine::Vector3;

// Too short a vector gives zero instead of a division by almost nothing.
Vector3 Normalized(Vector3 v) {
    const float length = v.Magnitude();
    return length > 0.00001f ? v / length : Vector3::Zero();
}

// Equal within a millionth of the larger magnitude (and exactly equal near zero).
bool Approximately(float a, float b) {
    // The tiny lower bound matters for two zeros: with a tolerance of zero the strict comparison
    // would call them different.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

// The points are taken as already being in the given space and are not converted. Seven points
// make two curves and three triples; earlier modes are dropped.
void BezierSpline::SetControlPoints(std::vector<Vector3> points, BezierPointSpace space) {
    _points = std::move(points);
    const std::size_t triples = _points.empty() ? 0 : static_cast<std::size_t>(CurveCount() + 1);
    _modes.assign(triples, BezierControlPointMode::Free);
    _pointSpaces.assign(triples, space);
    RecalculateArcLength();
}

// Closing makes the first and last anchors one join. The last triple takes the first one's mode
// and space before SetControlPoint copies the anchor across, because that copy does no conversion
// between the two ends. Opening the spline again leaves the points where they are.
void BezierSpline::SetLoop(bool loop) {
    _loop = loop;
    if (!loop || _points.empty()) return;
    _modes[static_cast<std::size_t>(LastTriple())] = _modes[0];
    ConvertTriple(LastTriple(), _pointSpaces[0]);
    SetControlPoint(0, _points[0], _pointSpaces[0]);
}

void BezierSpline::SetArcLengthPrecision(float precision) {
    _arcLengthPrecision = precision;
    RecalculateArcLength();
}

// Uses the transform as it is at the call, so a point stored in world space stays put in the scene
// when the spline's object moves.
Vector3 BezierSpline::Convert(Vector3 point, BezierPointSpace from, BezierPointSpace to) const {
    if (from == to) return point;
    const engine::Transform& transform = GetTransform();
    return to == BezierPointSpace::Local ? transform.InverseTransformPoint(point) : transform.TransformPoint(point);
}

Vector3 BezierSpline::GetControlPoint(int index, BezierPointSpace space) const {
    return Convert(GetControlPoint(index), GetControlPointSpace(index), space);
}

// Moving an anchor carries its handles along by the same distance, so the shape around it is kept;
// moving a handle leaves the anchor alone. In a closed spline of 7 points, moving point 0 also
// shifts 1 and 5 and sets 6 to the same place.
void BezierSpline::SetControlPoint(int index, Vector3 point, BezierPointSpace space) {
    const int count = ControlPointCount();
    const Vector3 p = Convert(point, space, GetControlPointSpace(index));
    auto at = [this](int i) -> Vector3& { return _points[static_cast<std::size_t>(i)]; };
    if (index % 3 == 0) {
        // Measured in the triple's stored space and before the point is overwritten below;
        // afterwards the difference would be zero.
        const Vector3 delta = p - at(index);
        if (_loop && index == 0) {
            at(1) += delta;
            at(count - 2) += delta;
            at(count - 1) = p;
        } else if (_loop && index == count - 1) {
            at(0) = p;
            at(1) += delta;
            at(index - 1) += delta;
        } else {
            if (index > 0) at(index - 1) += delta;
            if (index + 1 < count) at(index + 1) += delta;
        }
    }
    at(index) = p;
    EnforceMode(index);
    RecalculateArcLength();
}

// Keeps the handle being edited and moves the opposite one. For index 4 in triple 1 the anchor is
// 3, point 4 stays and point 2 is moved. An anchor index counts as its preceding handle, so index
// 3 keeps 2 and moves 4.
void BezierSpline::EnforceMode(int index) {
    const int k = GetControlPointModeIndex(index);
    const BezierControlPointMode mode = _modes[static_cast<std::size_t>(k)];
    // An end anchor of an open spline has only one handle.
    if (mode == BezierControlPointMode::Free || (!_loop && (k == 0 || k == LastTriple()))) return;
    const int count = ControlPointCount();
    const int m = 3 * k;
    int fixed = index <= m ? m - 1 : m + 1;
    int enforced = index <= m ? m + 1 : m - 1;
    // In a closed spline the handle before the first anchor is the last but one point, and the one
    // after the last anchor is point 1. With 7 points, -1 becomes 5 and 7 becomes 1.
    auto wrap = [count](int i) { return i < 0 ? count - 2 : (i >= count ? 1 : i); };
    fixed = wrap(fixed);
    enforced = wrap(enforced);
    const Vector3 middle = _points[static_cast<std::size_t>(m)];
    // Points from the kept handle through the anchor. With the anchor at 0, the kept handle at -2
    // and the other 5 away, Mirrored puts the other at 2, while Aligned keeps its length and puts
    // it at 5.
    Vector3 tangent = middle - _points[static_cast<std::size_t>(fixed)];
    if (mode == BezierControlPointMode::Aligned)
        tangent = Normalized(tangent) * Vector3::Distance(middle, _points[static_cast<std::size_t>(enforced)]);
    _points[static_cast<std::size_t>(enforced)] = middle + tangent;
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
    const int k = GetControlPointModeIndex(index);
    _modes[static_cast<std::size_t>(k)] = mode;
    // Both ends are the same join in a closed spline, so they have to share a mode.
    if (_loop) {
        if (k == 0) _modes[static_cast<std::size_t>(LastTriple())] = mode;
        if (k == LastTriple()) _modes[0] = mode;
    }
    EnforceMode(index);
    RecalculateArcLength();
}

void BezierSpline::ConvertTriple(int triple, BezierPointSpace space) {
    const BezierPointSpace old = _pointSpaces[static_cast<std::size_t>(triple)];
    if (old == space) return;
    // The space is stored per triple, so its points convert together. The first triple has no
    // point before its anchor and the last none after, hence the range check.
    for (const int i : {3 * triple - 1, 3 * triple, 3 * triple + 1})
        if (i >= 0 && i < ControlPointCount())
            _points[static_cast<std::size_t>(i)] = Convert(_points[static_cast<std::size_t>(i)], old, space);
    _pointSpaces[static_cast<std::size_t>(triple)] = space;
}

void BezierSpline::SetControlPointSpace(int index, BezierPointSpace space) {
    const int k = GetControlPointModeIndex(index);
    ConvertTriple(k, space);
    if (_loop) {
        if (k == 0) ConvertTriple(LastTriple(), space);
        if (k == LastTriple()) ConvertTriple(0, space);
    }
    RecalculateArcLength();
}

// Splits t over the whole spline into a curve's first point and a position s within that curve.
// With two curves, t = 0.75 gives f = 1.5, so s = 0.5 and first = 3.
void BezierSpline::ChooseCurve(float t, int& first, float& s) const {
    // The end needs its own case: with two curves t = 1 would give first = 6, past the last
    // curve's start at 3.
    if (t >= 1.0f) {
        first = ControlPointCount() - 4;
        s = 1.0f;
        return;
    }
    // A t that is not a number reads as the start.
    const float clamped = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    const float f = clamped * static_cast<float>(CurveCount());
    const int c = static_cast<int>(f);
    s = f - static_cast<float>(c);
    first = 3 * c;
}

// Evaluates in local space and converts the result to world space, so a curve may mix triples
// stored in either space. With no curve it falls back to the first point, or to the local origin
// when there are no points.
Vector3 BezierSpline::GetPoint(float t) const {
    if (CurveCount() < 1) return GetTransform().TransformPoint(_points.empty() ? Vector3::Zero() : _points[0]);
    int first = 0;
    float s = 0.0f;
    ChooseCurve(t, first, s);
    const auto p = [&](int i) { return GetControlPoint(first + i, BezierPointSpace::Local); };
    return GetTransform().TransformPoint(BezierUtils::GetPoint(p(0), p(1), p(2), p(3), s));
}

// The derivative is taken over s within one curve and is not scaled by the number of curves.
// Without a curve it is zero.
Vector3 BezierSpline::GetVelocity(float t) const {
    if (CurveCount() < 1) return Vector3::Zero();
    int first = 0;
    float s = 0.0f;
    ChooseCurve(t, first, s);
    const auto p = [&](int i) { return GetControlPoint(first + i, BezierPointSpace::Local); };
    const engine::Transform& transform = GetTransform();
    // Rotation and scale apply to a velocity, the translation does not.
    return transform.TransformPoint(BezierUtils::GetFirstDerivative(p(0), p(1), p(2), p(3), s)) - transform.Position();
}

// Zero where the velocity is almost zero or there is no curve, so callers cannot count on unit
// length.
Vector3 BezierSpline::GetDirection(float t) const { return Normalized(GetVelocity(t)); }

// Entry i of the table is the length reached at t = i / n. With lengths 0, 1, 4 and u = 0.5 the
// target is 2, a third of the way from entry 1 to entry 2, so the result is 1.333 / 2, about
// 0.667.
float BezierSpline::UniformToParameter(float u) const {
    const int n = static_cast<int>(_arcLengths.size()) - 1;
    if (n < 1) return 0.0f;
    const float clamped = std::isnan(u) ? 0.0f : std::clamp(u, 0.0f, 1.0f);
    const float target = clamped * _arcLengths.back();
    const auto entry = [this](int i) { return _arcLengths[static_cast<std::size_t>(i)]; };
    int lo = 0;
    int hi = n;
    int idx = 0;
    while (lo < hi) {
        idx = lo + (hi - lo) / 2;
        if (entry(idx) < target)
            lo = idx + 1;
        else
            hi = idx;
    }
    // The search may end on the first entry at or above the target; stepping back gives the lower
    // end of the interval.
    if (entry(idx) > target) idx = std::max(0, idx - 1);
    if (Approximately(entry(idx), target) || idx >= n) return static_cast<float>(idx) / static_cast<float>(n);
    const float span = entry(idx + 1) - entry(idx);
    // Coinciding samples give a span of zero, which must not be divided by.
    const float within = span > 0.0f ? (target - entry(idx)) / span : 0.0f;
    return (static_cast<float>(idx) + within) / static_cast<float>(n);
}

// Adds up straight distances between sampled world points, so the transform's scale is included. A
// precision of 0.1 with two curves gives a step of 0.05 and 20 samples. Without curves or with a
// precision of zero or less only the leading 0 remains, and UniformToParameter then returns 0. The
// change is raised in either case.
void BezierSpline::RecalculateArcLength() {
    _arcLengths.clear();
    _arcLengths.push_back(0.0f);
    const int curves = CurveCount();
    if (curves >= 1 && _arcLengthPrecision > 0.0f) {
        const float step = _arcLengthPrecision / static_cast<float>(curves);
        const auto samples = static_cast<int>(std::nearbyint(1.0f / step));  // halves to even
        Vector3 previous = GetPoint(0.0f);
        for (int i = 1; i <= samples; ++i) {
            const Vector3 point = GetPoint(step * static_cast<float>(i));
            _arcLengths.push_back(_arcLengths.back() + Vector3::Distance(previous, point));
            previous = point;
        }
    }
    FireArcLengthChanged();
}

void BezierSpline::AddCurve(int index) {
    if (_points.empty()) return;
    const int a = (index / 3) * 3;
    // A copy, because the insertion below may move the list's storage.
    const Vector3 p = _points[static_cast<std::size_t>(a)];
    // Adds two handles and a new anchor right after the chosen one; the old following handle now
    // belongs to the new anchor. The offsets are in the triple's stored space, which the new
    // triple inherits below.
    _points.insert(_points.begin() + a + 1, {p + Vector3{1, 1, 0}, p + Vector3{2, -1, 0}, p + Vector3{3, 0, 0}});
    const int k = (a + 1) / 3;
    _modes.insert(_modes.begin() + k + 1, _modes[static_cast<std::size_t>(k)]);
    _pointSpaces.insert(_pointSpaces.begin() + k + 1, _pointSpaces[static_cast<std::size_t>(k)]);
    EnforceMode(a);
    // Appending at the end of a closed spline makes the new anchor the last one, so it is set back
    // onto the first to keep the ends joined.
    if (_loop) {
        _points.back() = _points[0];
        _modes.back() = _modes[0];
        _pointSpaces.back() = _pointSpaces[0];
        EnforceMode(0);
    }
    RecalculateArcLength();
}

// At least one curve is kept. The neighbouring anchors are set to Free while the indices still
// hold, so their remaining handles are not tied to ones that go away.
void BezierSpline::DeleteCurve(int index) {
    if (ControlPointCount() <= 4) return;
    const int a = (index / 3) * 3;
    const int last = ControlPointCount() - 1;
    if (a > 0)
        SetControlPointMode(a - 3, BezierControlPointMode::Free);
    else if (_loop)
        SetControlPointMode(last, BezierControlPointMode::Free);
    if (a != last)
        SetControlPointMode(a + 3, BezierControlPointMode::Free);
    else if (_loop)
        SetControlPointMode(0, BezierControlPointMode::Free);
    const int k = (a + 1) / 3;
    _modes.erase(_modes.begin() + k);
    _pointSpaces.erase(_pointSpaces.begin() + k);
    // An inner anchor goes with both handles; an end goes with the whole outer curve except the
    // neighbouring anchor. With 7 points, deleting at 0 removes 0 to 2, at 3 removes 2 to 4 and at
    // 6 removes 4 to 6.
    const int from = a == 0 ? 0 : (a == last ? a - 2 : a - 1);
    _points.erase(_points.begin() + from, _points.begin() + from + 3);
    // Removing an end leaves a closed spline with a new end anchor, which has to be joined again;
    // an open spline is not affected.
    if (a == 0 || a == last) SetLoop(_loop);
    RecalculateArcLength();
}

void BezierSpline::SnapPoints(int snapPrecision) {
    Extensions::Floor(_points, snapPrecision, [this](int i) { EnforceMode(i); });
    RecalculateArcLength();
}

// Adds delta to the stored values without conversion, so it is read in each triple's own space.
// The length table is not rebuilt.
void BezierSpline::MoveSpline(Vector3 delta) {
    for (Vector3& point : _points) point += delta;
}

// The three lists turn together so that each triple keeps its mode and space. The table is rebuilt
// because the uneven spacing of the samples now runs from the other end.
void BezierSpline::ReverseSpline() {
    std::reverse(_points.begin(), _points.end());
    std::reverse(_modes.begin(), _modes.end());
    std::reverse(_pointSpaces.begin(), _pointSpaces.end());
    RecalculateArcLength();
}

}  // namespace kor::Splines
