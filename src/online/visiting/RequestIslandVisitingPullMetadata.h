// Asks the backend for another player's islands: the reply's script data holds "IslandsData", either
// the address of the uploaded islands file with the player's name and like count, or the payload
// itself.
#pragma once

#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestIslandVisitingPullMetadata final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "IslandVisitingPullMetadata";

    RequestIslandVisitingPullMetadata(KorGameSparksInstance& instance, std::string_view userId)
        : LogEventRequest(instance, EventKey) {
        SetEventAttribute("UserId", userId);
    }
};

}  // namespace kor
