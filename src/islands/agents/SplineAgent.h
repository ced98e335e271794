// A grid agent that travels along a Bezier spline (in world coordinates) forwards or backwards in a
// given time and reports each arrival at an end. It stands still after creation and after every
// arrival until StartMoving is called again; the distance it has travelled is kept, so a run back
// after a run forwards covers the whole spline.
#pragma once

#include "foundation/messaging/Event.h"
#include "islands/agents/GridAgent.h"

namespace kor {

namespace Splines {
class BezierSpline;
}

class SplineAgent : public GridAgent {
public:
    using PathCompletedEventHandler = Callback<void(SplineAgent* splineAgent, bool reverse)>;

    // Keeps the spline (not owned), stands still, and moves its whole length in `moveDuration`
    // game seconds once started.
    void Initialize(IsometricGrid& isometricGrid, Timing& timing, Splines::BezierSpline& spline, float moveDuration);
    // Forwards towards the spline's end, or backwards towards its start.
    void StartMoving(bool reverse);

    float MoveSpeed() const { return _moveSpeed; }
    float TravelledDistance() const { return _travelledDistance; }

    Event<void(SplineAgent* splineAgent, bool reverse)> PathCompletedEvent;

protected:
    void SetInitialPosition() override {}
    void UpdateGridPositionAndAngle(double deltaTime) override;

private:
    Splines::BezierSpline* _spline = nullptr;  // not owned
    float _moveSpeed = 0;
    float _travelledDistance = 0;
};

}  // namespace kor
