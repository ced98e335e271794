// Test support for code that talks to a server: a real HTTP server on 127.0.0.1 (a free port, its
// own thread) that answers one route with the status, headers and body the test sets. Hold() keeps
// answers back until Release(), so a test can act while a request is under way; the requests that
// reached the route are counted and can be waited for (bounded).
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include "engine/testing/HangLimit.h"

namespace kor::testing {

class LoopbackServer {
public:
    enum class Method { Get, Post };  // a GET route answers HEAD as well

    LoopbackServer(Method method, const std::string& path,
                   std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : _server(std::move(server)) {
        auto answer = [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            ++_requests;
            _received.notify_all();
            _released.wait(lock, [this] { return !_holding; });
            response.status = _status;
            for (const auto& [name, value] : _headers) response.set_header(name, value);
            if (_body) response.set_content(*_body, _contentType);
        };
        if (method == Method::Get)
            _server->Get(path, answer);
        else
            _server->Post(path, answer);
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // Stopping a server that has not begun to listen yet would leave it listening for good.
        while (!_server->is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        Release();
        _server->stop();
        if (_thread.joinable()) _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(_port);
    }

    void SetStatus(int status) {
        std::lock_guard lock(_mutex);
        _status = status;
    }
    // A header of every answer; nullopt leaves it out.
    void SetHeader(const std::string& name, std::optional<std::string> value) {
        std::lock_guard lock(_mutex);
        if (value)
            _headers[name] = std::move(*value);
        else
            _headers.erase(name);
    }
    // The body of every answer (none until set).
    void SetBody(std::string body, std::string contentType) {
        std::lock_guard lock(_mutex);
        _body = std::move(body);
        _contentType = std::move(contentType);
    }
    // Status and body at once, so no request is answered with one but not the other.
    void SetAnswer(int status, std::string body, std::string contentType) {
        std::lock_guard lock(_mutex);
        _status = status;
        _body = std::move(body);
        _contentType = std::move(contentType);
    }

    void Hold() {
        std::lock_guard lock(_mutex);
        _holding = true;
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _holding = false;
        _released.notify_all();
    }
    int Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    // Waits (bounded) until `count` requests have reached the route.
    bool WaitForRequests(int count) {
        std::unique_lock lock(_mutex);
        return _received.wait_for(lock, engine::testing::HangLimit, [&] { return _requests >= count; });
    }

private:
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    std::condition_variable _received;
    bool _holding = false;
    int _status = 200;
    std::map<std::string, std::string> _headers;
    std::optional<std::string> _body;
    std::string _contentType;
    int _requests = 0;
};

}  // namespace kor::testing
