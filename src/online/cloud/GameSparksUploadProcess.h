// One upload of a text file through the backend: asks the backend for an upload address with the
// given metadata as its upload data, then posts the text as a multipart form (field "file", the given
// file name, content type "string") to that address. The transfer runs on the HTTP client's thread;
// the main thread only hands the bytes over. Exactly one of the callbacks runs, on the main thread:
// success when the address answered with a status below 400, error for a backend error, a network
// error or an error status (an upload the server refused did not store the save).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"
#include "online/GSData.h"

namespace engine {
class HttpClient;
}

namespace kor {

class KorGameSparksInstance;
class RoutineRunner;

class GameSparksUploadProcess {
public:
    using SuccessHandler = std::function<void()>;
    using ErrorHandler = std::function<void(std::string_view errorKey)>;

    static constexpr std::string_view UploadTypeKey = "Type";
    static constexpr std::string_view FileField = "file";
    static constexpr std::string_view ContentType = "string";

    // Starts at once. None of the references is owned; all outlive the process. Without an HTTP
    // client the upload fails (error "nohttp") on the next pump.
    GameSparksUploadProcess(KorGameSparksInstance& instance, engine::HttpClient* httpClient, RoutineRunner& runner,
                            GSData metadata, std::string text, std::string fileName, SuccessHandler onSuccess,
                            ErrorHandler onError);
    ~GameSparksUploadProcess();
    GameSparksUploadProcess(const GameSparksUploadProcess&) = delete;
    GameSparksUploadProcess& operator=(const GameSparksUploadProcess&) = delete;

    // Stops the transfer, fires the error callback ("cancelled") and releases.
    void Cancel();
    // Stops the transfer and drops both callbacks.
    void Release();
    bool IsDone() const { return !_onSuccess && !_onError; }

private:
    void OnUploadUrl(const std::string& url);
    void Fail(std::string_view errorKey);
    void Succeed();

    engine::HttpClient* _httpClient;  // not owned; may be null
    RoutineRunner* _runner;           // not owned
    std::string _text;
    std::string _fileName;
    SuccessHandler _onSuccess;
    ErrorHandler _onError;
    engine::HttpRequestPtr _request;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
