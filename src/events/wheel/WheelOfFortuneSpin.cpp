/*
 * Turns elapsed time into the disc's eased angle and reports boundaries passing the pointer.
 */
#include "events/wheel/WheelOfFortuneSpin.h"

#include <algorithm>
#include <cmath>

namespace kor {

// Partition 2 of 8 gives 2160 - 90 = 2070 degrees in 5.75 seconds. A count below 1 is raised to 1,
// which avoids dividing by zero.
WheelOfFortuneSpin::WheelOfFortuneSpin(int partitions, int index)
    : _partitions(std::max(partitions, 1)),
      _anglePerPartition(360.0f / static_cast<float>(_partitions)),
      _target(TargetAngle(_partitions, index)),
      _duration(_target / 360.0f * DurationPerRotation) {}

const engine::AnimationCurve& WheelOfFortuneSpin::Curve() {
    static const engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return curve;
}

bool WheelOfFortuneSpin::Step(float deltaTime, bool& tick) {
    tick = false;
    if (!Running()) {
        _angle = _target;
        return false;
    }
    // Evaluated before the time is added, so the first step shows angle 0.
    _angle = Curve().Evaluate(_elapsed / _duration) * _target;
    _elapsed += deltaTime;
    // The partition under the pointer, counted as the disc turns; a change means a boundary passed.
    const int pointer = _partitions - static_cast<int>(std::fmod(_angle, 360.0f) / _anglePerPartition);
    // One step reports at most one tick, however many boundaries it crossed.
    if (pointer != _previousIndex + 1) {
        tick = true;
        _previousIndex = pointer - 1;
    }
    return true;
}

}  // namespace kor
