// One HTTP POST run to its end on the calling thread (libcurl's easy interface): for clients that
// do their network work on threads of their own and hand the outcome to the main thread themselves
// (the backend client). Never call it on the main thread. A shared flag stops the transfer early.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct BlockingHttpResult {
    // 0 when no answer arrived (refused, unreachable, timed out, cancelled).
    int Status = 0;
    std::string Body;
    // The transfer's failure; empty when an answer arrived.
    std::string Error;
};

class BlockingHttp {
public:
    using Header = std::pair<std::string, std::string>;

    // `cancel` (may be null) stops the transfer soon after it turns true.
    static BlockingHttpResult Post(const std::string& url, const std::string& body, const std::string& contentType,
                                   const std::vector<Header>& headers, std::chrono::milliseconds timeout,
                                   const std::atomic<bool>* cancel);
};

}  // namespace engine
