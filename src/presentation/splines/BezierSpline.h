// A path that objects follow at an even speed: a chain of cubic Bezier curves on a scene object.
// Point 0 is the first anchor; every curve adds two handles and the next anchor, so n curves have
// 3n + 1 points and the anchors sit at the indices divisible by 3. An anchor with its two handles
// forms a triple, which has one handle mode and one coordinate space. A table of cumulative chord
// lengths, sampled once per edit, turns a fraction of the length into the curve parameter, so that
// uniform queries cost one binary search.
//
// The points come with the scene (SetControlPoints); the editing operations keep the handles
// consistent for authoring. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "presentation/splines/BezierControlPointMode.h"

namespace kor::Splines {

class BezierSpline : public engine::Component {
public:
    using Vector3 = engine::Vector3;
    using ArcLengthChangedEventHandler = Callback<void(BezierSpline& spline)>;

    static constexpr float DefaultArcLengthPrecision = 0.01f;

    void Awake() override { RecalculateArcLength(); }

    // Replaces every point (3n + 1 of them, all in `space`); every triple starts Free. Recomputes.
    void SetControlPoints(std::vector<Vector3> points, BezierPointSpace space = BezierPointSpace::Local);

    bool Loop() const { return _loop; }
    // True closes the spline (the last anchor moves onto the first); false only clears the flag.
    void SetLoop(bool loop);

    int ControlPointCount() const { return static_cast<int>(_points.size()); }
    int CurveCount() const { return (ControlPointCount() + 1) / 3; }
    float ArcLength() const { return _arcLengths.empty() ? 0.0f : _arcLengths.back(); }
    float ArcLengthPrecision() const { return _arcLengthPrecision; }
    void SetArcLengthPrecision(float precision);
    const std::vector<float>& ArcLengths() const { return _arcLengths; }

    Vector3 GetControlPoint(int index) const { return _points[static_cast<std::size_t>(index)]; }
    Vector3 GetControlPoint(int index, BezierPointSpace space) const;
    void SetControlPoint(int index, Vector3 point, BezierPointSpace space);
    BezierControlPointMode GetControlPointMode(int index) const {
        return _modes[static_cast<std::size_t>(GetControlPointModeIndex(index))];
    }
    void SetControlPointMode(int index, BezierControlPointMode mode);
    BezierPointSpace GetControlPointSpace(int index) const {
        return _pointSpaces[static_cast<std::size_t>(GetControlPointModeIndex(index))];
    }
    void SetControlPointSpace(int index, BezierPointSpace space);
    static int GetControlPointModeIndex(int index) { return (index + 1) / 3; }

    // At the curve parameter t in 0..1 over the whole spline (each curve an equal share), in scene
    // space. A spline without a curve answers with its first point (or the origin of its transform).
    Vector3 GetPoint(float t) const;
    Vector3 GetVelocity(float t) const;
    Vector3 GetDirection(float t) const;
    // The same at the point reached after the fraction t of the length.
    Vector3 GetUniformPoint(float t) const { return GetPoint(UniformToParameter(t)); }
    Vector3 GetUniformVelocity(float t) const { return GetVelocity(UniformToParameter(t)); }
    Vector3 GetUniformDirection(float t) const { return GetDirection(UniformToParameter(t)); }
    // The curve parameter at the fraction u of the length.
    float UniformToParameter(float u) const;

    void AddCurve(int index);
    void DeleteCurve(int index);
    void SnapPoints(int snapPrecision);
    // Moves every stored point as stored; the length table stays.
    void MoveSpline(Vector3 delta);
    void ReverseSpline();

    Event<void(BezierSpline& spline)> ArcLengthChanged;
    void FireArcLengthChanged() { ArcLengthChanged.Invoke(*this); }

private:
    Vector3 Convert(Vector3 point, BezierPointSpace from, BezierPointSpace to) const;
    // The first point index and local parameter of the curve for t.
    void ChooseCurve(float t, int& first, float& s) const;
    void EnforceMode(int index);
    void ConvertTriple(int triple, BezierPointSpace space);
    int LastTriple() const { return static_cast<int>(_modes.size()) - 1; }
    void RecalculateArcLength();

    std::vector<Vector3> _points;
    std::vector<BezierControlPointMode> _modes;
    std::vector<BezierPointSpace> _pointSpaces;
    bool _loop = false;
    float _arcLengthPrecision = DefaultArcLengthPrecision;
    std::vector<float> _arcLengths;
};

}  // namespace kor::Splines
