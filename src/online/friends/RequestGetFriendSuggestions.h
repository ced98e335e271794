// Asks for players the player might befriend, near the player's level; the reply's script data holds "FriendSuggestions", a list of friend records.
#pragma once

#include <cstdint>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestGetFriendSuggestions final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "FriendsGetFriendSuggestions";

    RequestGetFriendSuggestions(KorGameSparksInstance& instance, std::int32_t amount, std::int32_t level) : LogEventRequest(instance, EventKey) {
        SetEventAttribute("Amount", amount);
        SetEventAttribute("Level", level);
    }
};

}  // namespace kor
