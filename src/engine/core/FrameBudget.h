// A share of each frame that a piece of work may fill: work made of many short steps (a scene
// switch, a batch of jobs) runs steps while the frame is younger than the budget and leaves the rest
// for the next frame, so that the frame rate holds. Measured on the frame clock (Time's clock: the
// steady clock in the game, the test's manual clock in tests) from the frame's start.
#pragma once

#include "engine/core/Time.h"

namespace engine {

class FrameBudget {
public:
    explicit FrameBudget(double seconds) : _seconds(seconds) {}

    double Seconds() const { return _seconds; }
    // Real time spent in this frame so far.
    static double FrameElapsed() { return Time::RealtimeSinceStartup() - Time::FrameStartRealtime(); }
    // Another step may start in this frame.
    bool HasTimeLeft() const { return FrameElapsed() < _seconds; }

private:
    double _seconds;
};

}  // namespace engine
