// Asks the player of a friend code to be friends (or accepts that player's request); the reply's script data holds "FriendData", the record of that player.
#pragma once

#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestSendFriendRequest final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "FriendsSendFriendRequest";

    RequestSendFriendRequest(KorGameSparksInstance& instance, std::string_view friendCode) : LogEventRequest(instance, EventKey) {
        SetEventAttribute("FriendCode", friendCode);
    }
};

}  // namespace kor
