// Changes the signed-in player's display name; the reply carries nothing the game reads.
#pragma once

#include <string>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestUserChangeDisplayName final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "UserChangeDisplayName";

    RequestUserChangeDisplayName(KorGameSparksInstance& instance, std::string_view displayName) : LogEventRequest(instance, EventKey) { SetEventAttribute("DisplayName", displayName); }
};

}  // namespace kor
