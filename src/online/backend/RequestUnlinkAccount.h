// Unlinks this device from its account; the reply's script data holds "UserData" of the device's own player.
#pragma once

#include <string>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestUnlinkAccount final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "PlayerLinkingUnlinkAccount";

    explicit RequestUnlinkAccount(KorGameSparksInstance& instance) : LogEventRequest(instance, EventKey) {}
};

}  // namespace kor
