// Test support for the publisher layer: the local publisher server in-process on a loopback port,
// the client pointed at it with the server's key, and frames that wait on the real socket without
// moving the game's clock.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "devserver/publisher/PublisherServer.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageController.h"
#include "publisher/MyGameSever.h"
#include "publisher/PublisherAnalytics.h"
#include "publisher/SDKManager.h"
#include "engine/testing/HangLimit.h"

namespace kor::testing {

// 16 bytes, as the cipher needs; not the game's own key, so the test shows the setting is used.
inline constexpr const char* TestKey = "kor5-test-key-16";

// What one request's callbacks heard.
struct Outcome {
    std::vector<int> codes;
    int failures = 0;
};

class PublisherServerTest : public ::testing::Test {
protected:
    PublisherServerTest() : _server(Options()) {}
    static devserver::PublisherServerOptions Options() {
        devserver::PublisherServerOptions options;
        options.aesKey = TestKey;
        return options;
    }

    void SetUp() override {
        ASSERT_GT(_server.Start(), 0);
        PointClientAt(_server.Url());
        StorageController::Initialize(std::nullopt);
        PublisherAnalytics::Clear();
    }
    void TearDown() override {
        ExpectNoSecretLogged();
        _server.Shutdown();
        MyGameSever::Instance().Bind(nullptr);
        MyGameSever::Instance().Reset();
        SDKManager::Instance().IsLogin = false;
        SDKManager::Instance().SetChannelSdk(nullptr);
        StorageController::Shutdown();
        engine::Settings::Reload();
    }

    // The client's settings: the server's address and key, the debug log on (so the log-scan sees
    // every line the client can write).
    void PointClientAt(const std::string& url, double timeoutSeconds = 30) {
        engine::Settings::LoadFromText("Publisher.Host=" + url + "\nPublisher.DecryptKey=" + TestKey +
                                       "\nPublisher.ChannelId=local\nPublisher.DebugLog=true\nPublisher.TimeoutSeconds=" +
                                       std::to_string(timeoutSeconds) + "\n");
        MyGameSever& client = MyGameSever::Instance();
        client.Reset();
        client.Bind(&_http);
    }

    // No log line of the test holds the identity the client has now (token, user id, the channel's
    // user name and sign) or any text the test named a secret (save texts, earlier identities).
    void ExpectNoSecretLogged() {
        const MyGameSever& client = MyGameSever::Instance();
        std::vector<std::string> secrets = _secrets;
        for (const std::string* field : {&client.Token, &client.UserID, &client.UserName, &client.Sign}) {
            if (!field->empty()) secrets.push_back(*field);
        }
        for (const auto& entry : _harness.Log().Entries()) {
            for (const std::string& secret : secrets) {
                EXPECT_EQ(entry.text.find(secret), std::string::npos) << "logged: " << entry.text;
            }
        }
    }
    void AddSecret(std::string secret) {
        if (!secret.empty()) _secrets.push_back(std::move(secret));
    }

    // A channel identity as the channel SDK gives it.
    static void SetChannelIdentity(const std::string& userName, const std::string& sign = "sig-1") {
        MyGameSever& client = MyGameSever::Instance();
        client.UserName = userName;
        client.LoginTime = "1735689600";
        client.RealNameType = 1;
        client.Sign = sign;
        client.Lang = "en";
    }

    // Frames without moving the clock until no request is in flight (bounded by real time: only
    // there to end a hang).
    bool StepUntilAnswered() {
        const engine::testing::HangDeadline deadline;
        while (MyGameSever::Instance().RequestsInFlight() != 0 || MyGameSever::Instance().IsSaveDue()) {
            if (deadline.Passed()) return false;
            _harness.Step(1, 0.0f);
        }
        return true;
    }

    Outcome Run(const std::function<void(MyGameSever::ResultCallback, MyGameSever::FailureCallback)>& request) {
        auto outcome = std::make_shared<Outcome>();
        request([outcome](int code) { outcome->codes.push_back(code); }, [outcome] { ++outcome->failures; });
        EXPECT_TRUE(StepUntilAnswered());
        return *outcome;
    }
    // Logs in with the channel identity; true when the server answered 1.
    bool LogIn(const std::string& userName) {
        SetChannelIdentity(userName);
        const Outcome outcome = Run([](auto done, auto failed) { MyGameSever::Instance().UserLogin(done, failed); });
        return outcome.codes == std::vector<int>{MyGameSever::CodeSuccess};
    }

    engine::testing::Harness _harness;
    devserver::PublisherServer _server;
    engine::HttpClient _http;
    std::vector<std::string> _secrets;
};

}  // namespace kor::testing
