// Asks the backend for the metadata of the signed-in player's cloud save, as this device sees it:
// the answer's script data holds "CloudStorage" (owner, save and state ids, this device's last push,
// time, level, version, and the save inline or its download address).
#pragma once

#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestCloudStoragePullMetadata final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "CloudStoragePullMetadata";

    RequestCloudStoragePullMetadata(KorGameSparksInstance& instance, std::string_view deviceId)
        : LogEventRequest(instance, EventKey) {
        SetEventAttribute("DeviceId", deviceId);
    }
};

}  // namespace kor
