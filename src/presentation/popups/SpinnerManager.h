// The process-wide registry of objects that want a busy indicator (the cinematic transition, the
// island loading, the social menu's gift and newsletter views). Nothing shows an indicator for it in
// this build; the registry keeps each requester once, in the order they asked.
#pragma once

#include <algorithm>
#include <vector>

namespace kor {

class SpinnerManager {
public:
    using Requester = const void*;

    SpinnerManager() = delete;

    static void PushSpinnerRequest(Requester requester) {
        std::vector<Requester>& requests = Requests();
        if (std::find(requests.begin(), requests.end(), requester) == requests.end()) requests.push_back(requester);
    }
    static void PopSpinnerRequest(Requester requester) {
        std::vector<Requester>& requests = Requests();
        const auto found = std::find(requests.begin(), requests.end(), requester);
        if (found != requests.end()) requests.erase(found);
    }
    static bool HasRequest(Requester requester) {
        const std::vector<Requester>& requests = Requests();
        return std::find(requests.begin(), requests.end(), requester) != requests.end();
    }
    static std::size_t RequestCount() { return Requests().size(); }

private:
    static std::vector<Requester>& Requests() {
        static std::vector<Requester> requests;
        return requests;
    }
};

}  // namespace kor
