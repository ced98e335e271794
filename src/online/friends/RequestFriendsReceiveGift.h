// Takes the gift a friend sent; the reply's script data holds "Currencies", the gift.
#pragma once

#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestFriendsReceiveGift final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "FriendsReceiveGift";

    RequestFriendsReceiveGift(KorGameSparksInstance& instance, std::string_view userId) : LogEventRequest(instance, EventKey) {
        SetEventAttribute("UserId", userId);
    }
};

}  // namespace kor
