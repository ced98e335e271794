// Asks for the first rows of the global leaderboard.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class GetGlobalLeaderboardTop final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "GetGlobalLeaderboardTop";

    GetGlobalLeaderboardTop(KorGameSparksInstance& instance, std::int64_t maxItems)
        : LogEventRequest(instance, EventKey) {
        SetEventAttribute("MaxItems", maxItems);
    }
};

}  // namespace kor
