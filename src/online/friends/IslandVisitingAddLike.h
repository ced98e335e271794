// Adds the player's like to another player's islands; the reply carries nothing.
#pragma once

#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class IslandVisitingAddLike final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "IslandVisitingAddLike";

    IslandVisitingAddLike(KorGameSparksInstance& instance, std::string_view userId) : LogEventRequest(instance, EventKey) {
        SetEventAttribute("UserId", userId);
    }
};

}  // namespace kor
