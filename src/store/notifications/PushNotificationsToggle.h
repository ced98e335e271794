// Tells the backend whether the player wants push notifications on this device: event
// "PushNotificationsToggle" with the device's push token ("PushId") and "Enabled" ("true" or
// "false"), both as text. Nothing is read from the reply.
#pragma once

#include <string_view>

#include "online/backend/BackendResponse.h"
#include "online/backend/LogEventRequest.h"

namespace kor {

class PushNotificationsToggle final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "PushNotificationsToggle";

    PushNotificationsToggle(KorGameSparksInstance& instance, std::string_view pushId, bool enabled)
        : LogEventRequest(instance, EventKey) {
        SetEventAttribute("PushId", pushId);
        SetEventAttribute("Enabled", enabled ? "true" : "false");
    }

    // The generic event reply.
    static BackendResponse BuildResponse(GSData raw) { return BackendResponse(std::move(raw)); }
};

}  // namespace kor
