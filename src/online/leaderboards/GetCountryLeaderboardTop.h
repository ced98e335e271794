// Asks for the first rows of a country's leaderboard (no country: sent as null).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class GetCountryLeaderboardTop final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "GetCountryLeaderboardTop";

    GetCountryLeaderboardTop(KorGameSparksInstance& instance, std::int64_t maxItems, const std::optional<std::string>& country)
        : LogEventRequest(instance, EventKey) {
        SetEventAttribute("MaxItems", maxItems);
        SetEventAttribute("Country", country);
    }
};

}  // namespace kor
