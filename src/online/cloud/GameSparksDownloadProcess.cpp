/*
 * Fetches data over HTTP and reports the end through one of two callbacks, which double as the
 * state: once both are empty, the process is done. The constructor sends the request, its
 * completion handler picks success or Fail, and both endings empty the callbacks through Release
 * before calling out.
 */
#include "online/cloud/GameSparksDownloadProcess.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace kor {

GameSparksDownloadProcess::GameSparksDownloadProcess(engine::HttpClient* httpClient, RoutineRunner& runner,
                                                     std::string url, SuccessHandler onSuccess, ErrorHandler onError)
    : _runner(&runner), _onSuccess(std::move(onSuccess)), _onError(std::move(onError)) {
    // This fails inside the constructor, so the error callback can run before the caller holds the
    // new object.
    if (httpClient == nullptr || url.empty()) {
        Fail(httpClient == nullptr ? "no HTTP client" : "no address");
        return;
    }
    _request = engine::HttpRequest::Get(std::move(url));
    std::weak_ptr<bool> alive = _alive;
    _request->OnCompleted([this, alive](engine::AsyncOperation&) {
        if (alive.expired() || IsDone() || !_request) return;
        const engine::HttpRequestPtr request = std::exchange(_request, nullptr);
        if (!request->Error().empty()) {
            Fail(request->Error());
            return;
        }
        SuccessHandler onSuccess = std::move(_onSuccess);
        // Releasing first lets the callback destroy this process: request and onSuccess are locals
        // and stay valid.
        Release();
        if (onSuccess) onSuccess(request->Text());
    });
    httpClient->Send(_request);
}

GameSparksDownloadProcess::~GameSparksDownloadProcess() {
    *_alive = false;
    Release();
}

void GameSparksDownloadProcess::Fail(const std::string& error) {
    engine::Log::Warning("Failed to download data: " + error);
    ErrorHandler onError = std::move(_onError);
    Release();
    if (onError) onError();
}

void GameSparksDownloadProcess::Cancel() { Fail("cancelled"); }

void GameSparksDownloadProcess::Release() {
    // Cleared before Abort, so a completion fired by the abort finds IsDone true and returns.
    _onSuccess = nullptr;
    _onError = nullptr;
    if (engine::HttpRequestPtr request = std::exchange(_request, nullptr)) request->Abort();
}

}  // namespace kor
