// Test support for the model and the start-up: a loopback web service answering the user-properties
// pull with a text the test chooses (and holding answers back on request), and a fixture that plays
// application runs on the harness with the clock tests' game server, an in-memory save tree, one HTTP
// client and both server settings pointed at loopback.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/HttpClient.h"
#include "engine/core/Settings.h"
#include "foundation/ClockTestSupport.h"
#include "foundation/Loader.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/SystemLocale.h"
#include "store/Analytics.h"

namespace kor::testing {

class WebServiceServer {
public:
    static constexpr const char* UserPropsPath = "/v2/kor5/userprops.php";

    WebServiceServer() {
        _server.Post(UserPropsPath, [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            ++_requests;
            _received.notify_all();
            _released.wait(lock, [this] { return !_holding || _stopping; });
            response.status = _status;
            response.set_content(_answer, "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~WebServiceServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            _released.notify_all();
        }
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }

    // The host setting's value: the web service's base path follows it.
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    void Answer(int status, std::string text) {
        std::lock_guard lock(_mutex);
        _status = status;
        _answer = std::move(text);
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
    bool WaitForRequests(int count) {
        std::unique_lock lock(_mutex);
        return _received.wait_for(lock, std::chrono::seconds(10), [&] { return _requests >= count; });
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    std::condition_variable _received;
    bool _holding = false;
    bool _stopping = false;
    int _status = 200;
    std::string _answer;
    int _requests = 0;
};

// A clock test whose application also has the web service on loopback and an HTTP client, in English.
class ModelTest : public ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        PointServersAt(Server().Url(), _webService.Host());
        Server().SetDate(HttpDate(HarnessStart()));
        SystemLocale::SetDefaultLanguages({"en-US"});
        Analytics::ClearRecordedEvents();
        _http = std::make_unique<engine::HttpClient>();
    }
    void TearDown() override {
        Loader::ResetForTesting();
        _http.reset();
        Localization::ResetForTesting();
        SystemLocale::SetDefaultLanguages({});
        ClockTest::TearDown();
    }

    static void PointServersAt(const std::string& gameServerHost, const std::string& webServiceHost) {
        engine::Settings::LoadFromText("GameServer.Host=" + gameServerHost + "\nWebService.Host=" + webServiceHost +
                                       "\n");
    }

    WebServiceServer& WebService() { return _webService; }
    engine::HttpClient* Http() { return _http.get(); }

private:
    WebServiceServer _webService;
    std::unique_ptr<engine::HttpClient> _http;
};

}  // namespace kor::testing
