// Lets a routine wait until the animation clock of a Timing has advanced by a number of seconds.
#pragma once

#include "engine/core/CustomYieldInstruction.h"

namespace kor {

class Timing;

class WaitForAnimationTimeSeconds final : public engine::CustomYieldInstruction {
public:
    // `timing` is not owned and must outlive the wait.
    WaitForAnimationTimeSeconds(const Timing& timing, double timeToWait);

    bool KeepWaiting() override;

private:
    const Timing* _timing;
    double _endTime;
};

}  // namespace kor
