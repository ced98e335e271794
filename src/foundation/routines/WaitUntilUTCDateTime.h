// Lets a routine wait until the trusted clock reaches a UTC moment.
#pragma once

#include "engine/core/CustomYieldInstruction.h"
#include "foundation/values/DateTime.h"

namespace kor {

class WaitUntilUTCDateTime final : public engine::CustomYieldInstruction {
public:
    explicit WaitUntilUTCDateTime(DateTime endDateTime);

    bool KeepWaiting() override;

private:
    DateTime _endDateTime;
};

}  // namespace kor
