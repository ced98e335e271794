/*
 * Uploads a text in two asynchronous steps: the constructor asks the backend for an address, and
 * OnUploadUrl posts the text there. Both replies check that the process still exists and is not
 * done before they touch it. Every ending goes through Release, which empties the two callbacks
 * and so marks the process done.
 */
#include "online/cloud/GameSparksUploadProcess.h"

#include "engine/net/HttpClient.h"
#include "foundation/routines/RoutineRunner.h"
#include "online/backend/KorGameSparksInstance.h"

namespace kor {

GameSparksUploadProcess::GameSparksUploadProcess(KorGameSparksInstance& instance, engine::HttpClient* httpClient,
                                                 RoutineRunner& runner, GSData metadata, std::string text,
                                                 std::string fileName, SuccessHandler onSuccess, ErrorHandler onError)
    : _httpClient(httpClient),
      _runner(&runner),
      _text(std::move(text)),
      _fileName(std::move(fileName)),
      _onSuccess(std::move(onSuccess)),
      _onError(std::move(onError)) {
    BackendRequest request{std::string(BackendRequest::GetUploadUrl), GSData()};
    request.Fields.AddObject("uploadData", std::move(metadata));
    std::weak_ptr<bool> alive = _alive;
    instance.Send(std::move(request), [this, alive](const BackendResponse& reply) {
        // Release cannot withdraw this backend request, so a reply after Cancel still arrives and
        // is dropped here by IsDone; after destruction the expired weak pointer stops it before
        // any member is read.
        if (alive.expired() || IsDone()) return;
        if (reply.HasErrors()) {
            Fail("uploadurl");
            return;
        }
        const std::string url = reply.BaseData().GetString("url").value_or(std::string());
        if (url.empty()) {
            Fail("uploadurl");
            return;
        }
        OnUploadUrl(url);
    });
}

GameSparksUploadProcess::~GameSparksUploadProcess() {
    *_alive = false;
    Release();
}

void GameSparksUploadProcess::OnUploadUrl(const std::string& url) {
    // The client is checked only now, so a missing one is reported after the backend has answered,
    // and a backend error takes precedence as "uploadurl".
    if (_httpClient == nullptr) {
        Fail("nohttp");
        return;
    }
    engine::HttpForm form;
    form.AddFile(std::string(FileField), std::string_view(_text), _fileName, std::string(ContentType));
    // The bytes now live in the form; the process keeps no second copy.
    std::string().swap(_text);
    _request = engine::HttpRequest::PostMultipart(url, std::move(form));
    std::weak_ptr<bool> alive = _alive;
    _request->OnCompleted([this, alive](engine::AsyncOperation&) {
        if (alive.expired() || IsDone() || !_request) return;
        // Taking the request out of the member keeps it alive for the checks below and leaves
        // Release nothing to abort.
        const engine::HttpRequestPtr request = std::exchange(_request, nullptr);
        if (request->IsNetworkError()) {
            Fail("network");
        } else if (request->IsHttpError()) {
            Fail("status");
        } else {
            Succeed();
        }
    });
    _httpClient->Send(_request);
}

void GameSparksUploadProcess::Fail(std::string_view errorKey) {
    // The handler is moved out before Release clears the member, and called last because it may
    // destroy this process. The error keys passed in are literals, so the view stays valid. A
    // second Fail finds no handler and reports nothing.
    ErrorHandler onError = std::move(_onError);
    Release();
    if (onError) onError(errorKey);
}

void GameSparksUploadProcess::Succeed() {
    SuccessHandler onSuccess = std::move(_onSuccess);
    Release();
    if (onSuccess) onSuccess();
}

void GameSparksUploadProcess::Cancel() { Fail("cancelled"); }

void GameSparksUploadProcess::Release() {
    _onSuccess = nullptr;
    _onError = nullptr;
    // Callbacks are already empty here, so a completion fired by Abort returns without reporting.
    if (engine::HttpRequestPtr request = std::exchange(_request, nullptr)) request->Abort();
}

}  // namespace kor
