// Links this device to the account that took the link code; the reply's script data holds "UserData".
#pragma once

#include <string>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestLinkAccounts final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "PlayerLinkingLinkAccounts";

    RequestLinkAccounts(KorGameSparksInstance& instance, std::string_view linkCode) : LogEventRequest(instance, EventKey) { SetEventAttribute("LinkCode", linkCode); }
};

}  // namespace kor
