// Lets a routine wait until the game clock of a Timing has advanced by a number of seconds.
#pragma once

#include "engine/core/CustomYieldInstruction.h"

namespace kor {

class Timing;

class WaitForGameTimeSeconds final : public engine::CustomYieldInstruction {
public:
    // `timing` is not owned and must outlive the wait.
    WaitForGameTimeSeconds(const Timing& timing, double timeToWait);

    bool KeepWaiting() override;

private:
    const Timing* _timing;
    double _endTime;
};

}  // namespace kor
