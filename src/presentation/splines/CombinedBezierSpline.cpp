/*
 * Maps a fraction of the combined length to one spline and a fraction within it, then forwards the
 * query to that spline. The constructor subscribes to each spline's length event and builds a
 * table of running totals. Every such event rebuilds the table, and each query searches it.
 */
#include "presentation/splines/CombinedBezierSpline.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace kor::Splines {

namespace {
std::string Text(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
}  // namespace

// Every pointer must be non-null, since each is dereferenced here, in Recalculate and in the
// destructor.
CombinedBezierSpline::CombinedBezierSpline(std::vector<BezierSpline*> splines) : _splines(std::move(splines)) {
    for (BezierSpline* spline : _splines)
        spline->ArcLengthChanged += Callback<void(BezierSpline&)>::Bind(this, &CombinedBezierSpline::OnArcLengthChanged);
    Recalculate();
}

// The events hold a callback bound to this object, so it has to be removed before the object goes
// away.
CombinedBezierSpline::~CombinedBezierSpline() {
    for (BezierSpline* spline : _splines)
        spline->ArcLengthChanged -= Callback<void(BezierSpline&)>::Bind(this, &CombinedBezierSpline::OnArcLengthChanged);
}

void CombinedBezierSpline::OnArcLengthChanged(BezierSpline& /*spline*/) { Recalculate(); }

// Rebuilds the whole table, because a change in one spline shifts the totals of all later ones.
void CombinedBezierSpline::Recalculate() {
    _arcLengths.clear();
    float total = 0.0f;
    for (const BezierSpline* spline : _splines) {
        total += spline->ArcLength();
        _arcLengths.push_back(total);
    }
}

bool CombinedBezierSpline::CalcInterpolantAtT(float t, int& index, float& tInSpline) const {
    const float target = ArcLength() * std::clamp(t, 0.0f, 1.0f);
    // The first total that reaches the target wins, so a target exactly on a joint belongs to the
    // end of the earlier spline. With lengths 2 and 3 the table is 2, 5; t = 0.7 gives target 3.5,
    // index 1 and fraction (3.5 - 2) / 3 = 0.5.
    const auto found = std::find_if(_arcLengths.begin(), _arcLengths.end(), [target](float entry) { return entry >= target; });
    if (found == _arcLengths.end()) {
        engine::Log::Error("Cannot find ArcLength belonging to '" + Text(target) + "' [t=" + Text(t) +
                           ";AL=" + Text(ArcLength()) + "]");
        index = -1;
        tInSpline = 0.0f;
        return false;
    }
    index = static_cast<int>(found - _arcLengths.begin());
    const float start = index == 0 ? 0.0f : _arcLengths[static_cast<std::size_t>(index - 1)];
    const float length = _splines[static_cast<std::size_t>(index)]->ArcLength();
    // A spline of zero length can be chosen when the target is 0; the check avoids dividing by
    // zero.
    tInSpline = length > 0.0f ? (target - start) / length : 0.0f;
    return true;
}

engine::Vector3 CombinedBezierSpline::Query(float t, engine::Vector3 (BezierSpline::*query)(float) const) const {
    int index = 0;
    float inSpline = 0.0f;
    if (!CalcInterpolantAtT(t, index, inSpline)) return engine::Vector3::Zero();
    return (_splines[static_cast<std::size_t>(index)]->*query)(inSpline);
}

engine::Vector3 CombinedBezierSpline::GetPoint(float t) const { return Query(t, &BezierSpline::GetPoint); }
engine::Vector3 CombinedBezierSpline::GetVelocity(float t) const { return Query(t, &BezierSpline::GetVelocity); }
engine::Vector3 CombinedBezierSpline::GetDirection(float t) const { return Query(t, &BezierSpline::GetDirection); }
// The uniform variants let the spline turn the fraction into a curve parameter through its own
// length table, which keeps the speed even inside a spline too.
engine::Vector3 CombinedBezierSpline::GetUniformPoint(float t) const { return Query(t, &BezierSpline::GetUniformPoint); }
engine::Vector3 CombinedBezierSpline::GetUniformVelocity(float t) const {
    return Query(t, &BezierSpline::GetUniformVelocity);
}
engine::Vector3 CombinedBezierSpline::GetUniformDirection(float t) const {
    return Query(t, &BezierSpline::GetUniformDirection);
}

}  // namespace kor::Splines
