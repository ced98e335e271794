// One HTTP request (GET, HEAD or POST) and, once done, its outcome. Built on the main thread with the
// factories, started by HttpClient::Send, completed on the main thread (MainThreadQueue::Drain), so a
// routine can wait for it like any async operation. Changes made after Send have no effect.
// The outcome tells a failed transfer (no answer: refused, unreachable, timed out, certificate
// rejected, aborted) from an answer with an error status; both carry an error text.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/net/HttpForm.h"
#include "engine/net/HttpResponse.h"

namespace engine {

enum class HttpMethod { Get, Head, Post };

enum class HttpResult {
    InProgress,
    Success,       // an answer with a status below 400
    NetworkError,  // no answer
    HttpError,     // an answer with a status of 400 or more
    Aborted,       // Abort was called, or the client shut down first
};

class HttpRequest final : public AsyncOperation {
public:
    static std::shared_ptr<HttpRequest> Get(std::string url);
    // Only the headers of the answer are fetched.
    static std::shared_ptr<HttpRequest> Head(std::string url);
    // The form URL-encoded, or as multipart when it holds a file.
    static std::shared_ptr<HttpRequest> Post(std::string url, HttpForm form);
    static std::shared_ptr<HttpRequest> PostMultipart(std::string url, HttpForm form);
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string contentType);

    // Replaces an earlier header of the same name (compared without regard to case).
    void SetRequestHeader(std::string_view name, std::string value);
    // Limits for the whole transfer and for connecting; zero means no limit of our own.
    void SetTimeout(std::chrono::milliseconds total) { _timeout = total; }
    void SetConnectTimeout(std::chrono::milliseconds connect) { _connectTimeout = connect; }

    HttpMethod Method() const { return _method; }
    const std::string& Url() const { return _url; }
    const std::vector<HttpResponse::Header>& RequestHeaders() const { return _requestHeaders; }
    // The raw or URL-encoded body; multipart requests carry their form instead.
    const std::string& Body() const { return _body; }
    bool IsMultipart() const { return _multipart; }
    const HttpForm& Form() const { return _form; }
    std::chrono::milliseconds Timeout() const { return _timeout; }
    std::chrono::milliseconds ConnectTimeout() const { return _connectTimeout; }
    bool IsSent() const { return _sent; }

    HttpResult Result() const { return _result; }
    // No answer arrived (NetworkError or Aborted).
    bool IsNetworkError() const { return _result == HttpResult::NetworkError || _result == HttpResult::Aborted; }
    bool IsHttpError() const { return _result == HttpResult::HttpError; }
    // Empty on success; the transfer's error ("Couldn't connect to server ...") or the status
    // ("HTTP 404 Not Found").
    const std::string& Error() const { return _error; }
    const HttpResponse& Response() const { return _response; }
    int StatusCode() const { return _response.StatusCode(); }
    const std::string& Text() const { return _response.Text(); }
    std::optional<std::string> GetResponseHeader(std::string_view name) const { return _response.GetHeader(name); }

    // Main thread. Completes the request at once as Aborted (its handlers run now) and stops the
    // transfer soon after; does nothing once the request is done.
    void Abort();

private:
    friend class HttpClient;

    HttpRequest(HttpMethod method, std::string url);
    // Main thread: records the outcome and completes; ignored once done (e.g. after Abort).
    void Finish(HttpResult result, std::string error, HttpResponse response);

    HttpMethod _method;
    std::string _url;
    std::vector<HttpResponse::Header> _requestHeaders;
    std::string _body;
    bool _multipart = false;
    HttpForm _form;
    std::chrono::milliseconds _timeout{0};
    std::chrono::milliseconds _connectTimeout{0};
    bool _sent = false;
    // Shared with the transfer on the client's thread, which stops when it turns true.
    std::shared_ptr<std::atomic<bool>> _abortRequested = std::make_shared<std::atomic<bool>>(false);

    HttpResult _result = HttpResult::InProgress;
    std::string _error;
    HttpResponse _response;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

}  // namespace engine
