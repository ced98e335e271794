// The uptime source the trusted clock uses: the application's own real running time. It cannot see
// across application restarts, so the first check after each start reports a restart (the clock then
// guesses from the device clock) and every later check reports none.
#pragma once

#include <cstdint>

#include "foundation/time/IDeviceTime.h"

namespace kor {

class FallbackDeviceTime final : public IDeviceTime {
public:
    // The engine's real time since the application started, in whole seconds (truncated).
    std::int64_t GetTimeSinceBoot() override;
    bool SupportsRestartCheck() override { return true; }
    // True once after construction, false afterwards; the argument is not needed.
    bool HasRestartedSinceLastCheck(std::int64_t lastTimeSinceBoot) override;

private:
    bool _hasRestarted = true;
};

}  // namespace kor
