// The analytics facade: one operation per game event. This build sends its reports nowhere.
#pragma once

#include <string_view>

namespace kor {

class Analytics {
public:
    Analytics() = delete;

    // Reports one named event.
    static void LogEvent(std::string_view /*eventName*/) {}
};

}  // namespace kor
