// A source of device uptime for the trusted clock: how long the device has been running, and
// whether its uptime counter has been reset (a reboot) since an uptime recorded earlier.
#pragma once

#include <cstdint>

namespace kor {

class IDeviceTime {
public:
    virtual ~IDeviceTime() = default;

    // The uptime in whole seconds.
    virtual std::int64_t GetTimeSinceBoot() = 0;
    virtual bool SupportsRestartCheck() = 0;
    // Whether the uptime counter has been reset since `lastTimeSinceBoot` was recorded.
    virtual bool HasRestartedSinceLastCheck(std::int64_t lastTimeSinceBoot) = 0;
};

}  // namespace kor
