// Asks for a country leaderboard's rows around the signed-in player (no country: sent as null).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class GetCountryLeaderboardAroundUser final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "GetCountryLeaderboardAroundUser";

    GetCountryLeaderboardAroundUser(KorGameSparksInstance& instance, std::int64_t padding, const std::optional<std::string>& country)
        : LogEventRequest(instance, EventKey) {
        SetEventAttribute("Padding", padding);
        SetEventAttribute("Country", country);
    }
};

}  // namespace kor
