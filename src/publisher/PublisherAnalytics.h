// The publisher's analytics service as this build has it: no SDK of the service exists on this
// platform, so the calls are recorded in memory (the latest user, and how often it was set) for the
// game's own checks. Nothing is sent and nothing is logged: the user is the server's user id.
// Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kor {

class PublisherAnalytics {
public:
    // The user of the events that follow: the server's user id after a login or registration.
    static void SetUser(std::string_view userId) {
        State().user = std::string(userId);
        ++State().setUserCalls;
    }
    static const std::string& User() { return State().user; }
    static std::size_t SetUserCalls() { return State().setUserCalls; }
    static void Clear() { State() = {}; }

private:
    struct Recorded {
        std::string user;
        std::size_t setUserCalls = 0;
    };
    static Recorded& State() {
        static Recorded recorded;
        return recorded;
    }
};

}  // namespace kor
