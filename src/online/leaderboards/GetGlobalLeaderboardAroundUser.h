// Asks for the global leaderboard's rows around the signed-in player, `padding` on each side.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class GetGlobalLeaderboardAroundUser final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "GetGlobalLeaderboardAroundUser";

    GetGlobalLeaderboardAroundUser(KorGameSparksInstance& instance, std::int64_t padding)
        : LogEventRequest(instance, EventKey) {
        SetEventAttribute("Padding", padding);
    }
};

}  // namespace kor
