// Withdraws the player's like from another player's islands; the reply carries nothing.
#pragma once

#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class IslandVisitingRemoveLike final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "IslandVisitingRemoveLike";

    IslandVisitingRemoveLike(KorGameSparksInstance& instance, std::string_view userId) : LogEventRequest(instance, EventKey) {
        SetEventAttribute("UserId", userId);
    }
};

}  // namespace kor
