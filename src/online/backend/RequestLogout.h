// Tells the backend that the player signs out on this device, so it stops pushing to its token.
#pragma once

#include <string>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestLogout final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "Logout";

    RequestLogout(KorGameSparksInstance& instance, std::string_view pushId) : LogEventRequest(instance, EventKey) { SetEventAttribute("PushId", pushId); }
};

}  // namespace kor
