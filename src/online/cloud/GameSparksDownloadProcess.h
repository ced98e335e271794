// One download of an address (an HTTP GET, on the HTTP client's thread). Exactly one callback runs,
// on the main thread: success with the answer's bytes, or error after logging "Failed to download
// data: " and the error text (the status or the transfer's failure, never the answer).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"

namespace engine {
class HttpClient;
}

namespace kor {

class RoutineRunner;

class GameSparksDownloadProcess {
public:
    using SuccessHandler = std::function<void(const std::string& bytes)>;
    using ErrorHandler = std::function<void()>;

    // Starts at once; without an HTTP client it fails on the spot.
    GameSparksDownloadProcess(engine::HttpClient* httpClient, RoutineRunner& runner, std::string url,
                              SuccessHandler onSuccess, ErrorHandler onError);
    ~GameSparksDownloadProcess();
    GameSparksDownloadProcess(const GameSparksDownloadProcess&) = delete;
    GameSparksDownloadProcess& operator=(const GameSparksDownloadProcess&) = delete;

    // Stops the transfer, fires the error callback and releases.
    void Cancel();
    // Stops the transfer and drops both callbacks.
    void Release();
    bool IsDone() const { return !_onSuccess && !_onError; }

private:
    void Fail(const std::string& error);

    RoutineRunner* _runner;  // not owned
    SuccessHandler _onSuccess;
    ErrorHandler _onError;
    engine::HttpRequestPtr _request;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
