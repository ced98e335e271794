// Sends a friend a gift of currencies; the reply's script data holds "Cooldown", the milliseconds until the next gift to that friend.
#pragma once

#include <string_view>

#include "currency/Currencies.h"
#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestFriendsGiveGift final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "FriendsGiveGift";

    RequestFriendsGiveGift(KorGameSparksInstance& instance, std::string_view userId, const Currencies& currencies) : LogEventRequest(instance, EventKey) {
        SetEventAttribute("UserId", userId);
        SetEventAttribute("Currencies", currencies.ToGSData());
    }
};

}  // namespace kor
