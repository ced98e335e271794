// Declines the friend request of the player of a friend code; the reply carries nothing.
#pragma once

#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestDeclineFriendRequest final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "FriendsDeclineFriendRequest";

    RequestDeclineFriendRequest(KorGameSparksInstance& instance, std::string_view friendCode) : LogEventRequest(instance, EventKey) {
        SetEventAttribute("FriendCode", friendCode);
    }
};

}  // namespace kor
