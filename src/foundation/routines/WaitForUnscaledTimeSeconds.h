// Lets a routine wait a number of seconds on the trusted clock (Timing::UtcNow).
#pragma once

#include "engine/core/CustomYieldInstruction.h"

namespace kor {

class WaitForUnscaledTimeSeconds final : public engine::CustomYieldInstruction {
public:
    explicit WaitForUnscaledTimeSeconds(double timeToWait);

    bool KeepWaiting() override;

private:
    double _endTime;
};

}  // namespace kor
