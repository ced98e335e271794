// Test support for the model and the start-up: a loopback web service answering the user-properties
// pull with a text the test chooses (and holding answers back on request), and a fixture that plays
// application runs on the harness with the clock tests' game server, an in-memory save tree, one HTTP
// client and both server settings pointed at loopback.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"
#include "foundation/time/ClockTestSupport.h"
#include "foundation/loading/Loader.h"
#include "foundation/LoopbackServer.h"
#include "localization/Localization.h"
#include "localization/SystemLocale.h"
#include "analytics/Analytics.h"

namespace kor::testing {

// Answers the user-properties pull (a POST) with the configured status and text.
class WebServiceServer : public LoopbackServer {
public:
    static constexpr const char* UserPropsPath = "/v2/kor5/userprops.php";

    WebServiceServer() : LoopbackServer(Method::Post, UserPropsPath) { SetBody("", "text/plain"); }

    // The host setting's value: the web service's base path follows it.
    std::string Host() const { return Url() + "/"; }

    void Answer(int status, std::string text) { SetAnswer(status, std::move(text), "text/plain"); }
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

    // With a publisher's server: its address and request key too.
    static void PointServersAt(const std::string& gameServerHost, const std::string& webServiceHost,
                               const std::string& publisherHost = {}, const std::string& publisherKey = {}) {
        std::string settings = "GameServer.Host=" + gameServerHost + "\nWebService.Host=" + webServiceHost + "\n";
        if (!publisherHost.empty()) {
            settings += "Publisher.Host=" + publisherHost + "\nPublisher.DecryptKey=" + publisherKey +
                        "\nPublisher.ChannelId=local\n";
        }
        engine::Settings::LoadFromText(settings);
    }

    WebServiceServer& WebService() { return _webService; }
    engine::HttpClient* Http() { return _http.get(); }

private:
    WebServiceServer _webService;
    std::unique_ptr<engine::HttpClient> _http;
};

}  // namespace kor::testing
