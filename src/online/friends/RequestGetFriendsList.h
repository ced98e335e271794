// Asks for the player's friend list; the reply's script data holds "FriendsList", a list of friend records.
#pragma once

#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestGetFriendsList final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "FriendsGetFriendsList";

    explicit RequestGetFriendsList(KorGameSparksInstance& instance) : LogEventRequest(instance, EventKey) {}
};

}  // namespace kor
