// One local notification a part of the game wants shown while the player is away: due after a number
// of seconds, with its text (a translation key), whether it plays a sound, and an optional fixed
// identifier (a later plan with the same identifier replaces it). The notification manager collects
// them from every IHasNotification when the player leaves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kor {

struct PlannedNotification {
    std::int64_t seconds = 0;
    std::string description;
    bool sound = false;
    std::optional<std::int32_t> identifier;

    bool operator==(const PlannedNotification&) const = default;
};

}  // namespace kor
