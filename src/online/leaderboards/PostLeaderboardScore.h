// Posts the player's island score, population and level, with their country (none: null).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class PostLeaderboardScore final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "PostLeaderboardScore";

    PostLeaderboardScore(KorGameSparksInstance& instance, std::int64_t score, std::int64_t population, std::int64_t level,
                         const std::optional<std::string>& country)
        : LogEventRequest(instance, EventKey) {
        SetEventAttribute("Score", score);
        SetEventAttribute("Population", population);
        SetEventAttribute("Level", level);
        SetEventAttribute("Country", country);
    }
};

}  // namespace kor
