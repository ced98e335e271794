// One spin of the wheel's disc, stepped once a frame: six full turns eased in and out, less the
// drawn partition's angle, so that the partition stops under the pointer, one second per turn. Each
// step tells whether a partition boundary passed the pointer (the tick). Plain arithmetic on values
// it holds: neither a step nor a new spin allocates.
#pragma once

#include "engine/animation/AnimationCurve.h"

namespace kor {

class WheelOfFortuneSpin {
public:
    static constexpr float RotationDegrees = 2160.0f;  // six turns
    static constexpr float DurationPerRotation = 1.0f;  // seconds per turn

    // The angle the disc turns to stop with partition `index` of `partitions` under the pointer.
    static float TargetAngle(int partitions, int index) {
        return RotationDegrees - 360.0f / static_cast<float>(partitions) * static_cast<float>(index);
    }

    WheelOfFortuneSpin() = default;
    WheelOfFortuneSpin(int partitions, int index);

    float Target() const { return _target; }
    float Duration() const { return _duration; }
    float Elapsed() const { return _elapsed; }
    // The disc's rotation after the last step (the target once the spin is over).
    float Angle() const { return _angle; }
    bool Running() const { return _elapsed < _duration; }

    // One frame of `deltaTime` seconds: false (and the angle at the target) once the spin is over;
    // else the angle of this frame, and `tick` whether a boundary passed the pointer.
    bool Step(float deltaTime, bool& tick);

private:
    // Eased in and out from 0 to 1, shared by every spin (a new spin allocates nothing either).
    static const engine::AnimationCurve& Curve();

    int _partitions = 1;
    float _anglePerPartition = 360.0f;
    float _target = 0;
    float _duration = 0;
    float _elapsed = 0;
    float _angle = 0;
    int _previousIndex = 0;
};

}  // namespace kor
