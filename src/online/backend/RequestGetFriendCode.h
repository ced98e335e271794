// Asks for the signed-in player's friend code; the reply's script data holds "FriendCode" (or its errors the failure's detail).
#pragma once

#include <string>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestGetFriendCode final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "FriendsGetFriendCode";

    explicit RequestGetFriendCode(KorGameSparksInstance& instance) : LogEventRequest(instance, EventKey) {}
};

}  // namespace kor
