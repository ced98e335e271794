/*
 * Builds requests through factories and records their outcome once. Each Post variant ends up with
 * either a form or a raw body, which decides how the client sends it. Abort and the client's
 * posted outcome both go through Finish, where the first to arrive wins.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

HttpRequest::HttpRequest(HttpMethod method, std::string url) : _method(method), _url(std::move(url)) {}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<HttpRequest>(new HttpRequest(HttpMethod::Get, std::move(url)));
}

std::shared_ptr<HttpRequest> HttpRequest::Head(std::string url) {
    return std::shared_ptr<HttpRequest>(new HttpRequest(HttpMethod::Head, std::move(url)));
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, HttpForm form) {
    // URL encoding skips files, so a form holding one has to go as multipart.
    if (form.HasFiles()) return PostMultipart(std::move(url), std::move(form));
    return Post(std::move(url), form.UrlEncoded(), "application/x-www-form-urlencoded");
}

std::shared_ptr<HttpRequest> HttpRequest::PostMultipart(std::string url, HttpForm form) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(HttpMethod::Post, std::move(url)));
    request->_multipart = true;
    request->_form = std::move(form);
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(HttpMethod::Post, std::move(url)));
    request->_body = std::move(body);
    request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

void HttpRequest::SetRequestHeader(std::string_view name, std::string value) {
    // A line break would end the header and let the value add headers of its own.
    auto unsafe = [](std::string_view text, std::string_view forbidden) {
        return text.find_first_of(forbidden) != std::string_view::npos;
    };
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero byte in each set; as a plain C string the set would end before
    // it. A colon is refused only in names, since values may contain one.
    if (name.empty() || unsafe(name, ":\r\n\0"sv) || unsafe(value, "\r\n\0"sv)) {
        Log::Error("HttpRequest: refused the malformed header '" + std::string(name) + "'");
        return;
    }
    auto same = [name](const HttpResponse::Header& header) { return HttpResponse::SameHeaderName(header.first, name); };
    auto found = std::find_if(_requestHeaders.begin(), _requestHeaders.end(), same);
    // The stored name keeps its first spelling; only the value is replaced.
    if (found != _requestHeaders.end()) found->second = std::move(value);
    else _requestHeaders.emplace_back(std::string(name), std::move(value));
}

void HttpRequest::Abort() {
    if (IsDone()) return;
    // Set before Finish, so the transfer is already told to stop while the request's handlers run.
    _abortRequested->store(true);
    Finish(HttpResult::Aborted, "Request aborted", HttpResponse{});
}

void HttpRequest::Finish(HttpResult result, std::string error, HttpResponse response) {
    if (IsDone()) return;
    _result = result;
    _error = std::move(error);
    _response = std::move(response);
    // Comes last, so handlers see the result, error and response already in place.
    Complete();
}

}  // namespace engine
