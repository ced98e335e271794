// Asks the backend for a link code of the signed-in account; the reply's script data holds "LinkCode" with "Code" and "ExpirationDateMillis".
#pragma once

#include <string>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestAcountLinkCode final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "PlayerLinkingRequestLinkCode";

    explicit RequestAcountLinkCode(KorGameSparksInstance& instance) : LogEventRequest(instance, EventKey) {}
};

}  // namespace kor
