// The backend client over HTTP: JSON requests to "<host>/gs/request" and a long poll of
// "<host>/gs/poll" for the messages the service pushes, as the game's backend server
// (tools/devserver/backend) speaks them. Requests run one after another on a thread of the client's
// own, the poll on another; every reply, message and availability change is handed to the platform
// adapter's main-thread queue. Every request carries the game's API key and an HMAC-SHA256 of its
// body made with the API secret, which itself never travels; nothing of either is logged.
//
// Available means the server answered the latest request or poll; a failed poll is retried after
// RetryDelay. Signed out, the poll only checks the server's availability (once every PollWait) and
// a sign-in starts the session's poll at once, so that a message pushed right after it is heard.
// A request that gets no answer (refused, unreachable, RequestTimeout) is answered with the error
// "error" = "timeout"; an answer that is not a JSON object with "error" = "badresponse".
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "online/backend/IBackendClient.h"

namespace kor {

struct HttpBackendClientOptions {
    // "http://127.0.0.1:18080" (no final "/").
    std::string Host;
    std::chrono::milliseconds RequestTimeout{30000};
    // How long the server may hold a poll before answering it empty.
    std::chrono::milliseconds PollWait{20000};
    std::chrono::milliseconds RetryDelay{1000};
};

class HttpBackendClient final : public IBackendClient {
public:
    static constexpr std::string_view HostSetting = "Backend.Host";
    static constexpr std::string_view RequestPath = "/gs/request";
    static constexpr std::string_view PollPath = "/gs/poll";

    explicit HttpBackendClient(HttpBackendClientOptions options);
    ~HttpBackendClient() override;
    HttpBackendClient(const HttpBackendClient&) = delete;
    HttpBackendClient& operator=(const HttpBackendClient&) = delete;

    void Start(KorGameSparksPlatform& platform, IBackendClientListener& listener) override;
    void Shutdown(std::function<void()> completed) override;
    void Reset() override;
    void Send(BackendRequest request, ReplyHandler onReply) override;

private:
    struct Job {
        std::string Body;
        bool SignIn = false;
        ReplyHandler OnReply;
    };

    void RunRequests();
    void RunPoll();
    // Any thread: posts an availability change when it is one.
    void ReportAvailable(bool available);
    std::vector<std::pair<std::string, std::string>> Headers(const std::string& body) const;
    void Stop();

    HttpBackendClientOptions _options;
    KorGameSparksPlatform* _platform = nullptr;   // not owned
    IBackendClientListener* _listener = nullptr;  // not owned
    // Copied on the main thread at Start: the threads never read the platform.
    std::string _apiKey;
    std::string _apiSecret;
    GSData _deviceFields;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;   // guarded by _mutex
    std::string _authToken;  // guarded by _mutex
    std::atomic<bool> _stopping{false};
    std::atomic<int> _available{-1};  // -1 not known yet, 0 no, 1 yes
    std::thread _requestThread;
    std::thread _pollThread;
    bool _started = false;
};

}  // namespace kor
