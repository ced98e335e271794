/*
 * Moves an agent by adding signed speed times elapsed time to a distance, turning that distance
 * into a share of the spline's length and reading position and heading there. Initialize sets the
 * pace, StartMoving gives it a sign, and arrival sets the speed back to zero.
 */
#include "islands/agents/SplineAgent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "islands/grid/IsometricGrid.h"
#include "presentation/splines/BezierSpline.h"

namespace kor {

void SplineAgent::Initialize(IsometricGrid& isometricGrid, Timing& timing, Splines::BezierSpline& spline,
                             float moveDuration) {
    _spline = &spline;
    SetSpeed(0);
    // A spline 6 long with a duration of 3 gives 2 per second. A duration of zero or less gives
    // speed 0, so the agent stays put and reports no arrival.
    _moveSpeed = moveDuration > 0 ? spline.ArcLength() / moveDuration : 0.0f;
    InitializeGridAgent(isometricGrid, timing);
}

void SplineAgent::StartMoving(bool reverse) {
    BringUpToDate();  // time standing still is not travelled
    SetSpeed(reverse ? -_moveSpeed : _moveSpeed);
}

void SplineAgent::UpdateGridPositionAndAngle(double deltaTime) {
    const float speed = Speed();
    if (speed == 0 || _spline == nullptr) return;
    _travelledDistance += static_cast<float>(speed * deltaTime);
    const float length = _spline->ArcLength();
    const float t = length > 0 ? _travelledDistance / length : (speed > 0 ? 1.0f : 0.0f);
    const engine::Vector3 point = _spline->GetUniformPoint(t);
    engine::Vector3 direction = _spline->GetUniformDirection(t);
    if (speed < 0) direction = engine::Vector3(-direction.x, -direction.y, -direction.z);
    const float magnitude = direction.Magnitude();
    if (magnitude > 0) {
        // Rounding can push the quotient just past 1, where acos gives NaN.
        const float cosine = std::clamp(direction.y / magnitude, -1.0f, 1.0f);
        float angle = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
        // acos covers only 0 to 180 degrees, so the sign of x picks the half: (1, 0) gives 90,
        // (-1, 0) gives 360 - 90 = 270.
        if (direction.x < 0) angle = 360.0f - angle;
        _angle = angle;
    }
    if (_isometricGrid != nullptr) _gridPosition = _isometricGrid->GetGridPointForWorldPosition(point);
    if ((speed > 0 && t >= 1) || (speed < 0 && t <= 0)) {
        // Stopped before the event, so a handler may call StartMoving and keep its new speed.
        SetSpeed(0);
        PathCompletedEvent.Invoke(this, speed < 0);
    }
}

}  // namespace kor
