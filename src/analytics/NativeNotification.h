// One local notification handed to the platform: what it shows, when, and how.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kor {

struct NativeNotification {
    std::string Title;
    std::int32_t BadgeCount = 0;  // 0 for none
    std::int32_t Seconds = 0;     // delay from now
    std::string Description;
    bool Sound = false;
    std::optional<std::int32_t> Id;

    // "[Sec: 60; Title: 'T'; Desc:'D'; Sound: No; BadgeCount: 1; Id: 2]", for logs.
    std::string ToString() const {
        return "[Sec: " + std::to_string(Seconds) + "; Title: '" + Title + "'; Desc:'" + Description +
               "'; Sound: " + (Sound ? "Yes" : "No") + "; BadgeCount: " + std::to_string(BadgeCount) +
               "; Id: " + (Id ? std::to_string(*Id) : std::string("null")) + "]";
    }

    bool operator==(const NativeNotification&) const = default;
};

}  // namespace kor
