// One local notification handed to the platform: what it shows, when, and how.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kor {

struct NativeNotification {
    std::string Title;
    std::int32_t BadgeCount = 0;
    std::int32_t Seconds = 0;  // delay from now
    std::string Description;
    bool Sound = false;
    std::optional<std::int32_t> Id;
};

}  // namespace kor
