/*
 * Passes off the application's running time as uptime and clears the restart flag on reading it,
 * so only one caller learns of the restart.
 */
#include "foundation/time/FallbackDeviceTime.h"

#include "engine/core/Time.h"

namespace kor {

std::int64_t FallbackDeviceTime::GetTimeSinceBoot() {
    return static_cast<std::int64_t>(engine::Time::RealtimeSinceStartup());
}

bool FallbackDeviceTime::HasRestartedSinceLastCheck(std::int64_t /*lastTimeSinceBoot*/) {
    const bool restarted = _hasRestarted;
    _hasRestarted = false;
    return restarted;
}

}  // namespace kor
