// The HTTP backend client against the game's backend server on loopback: a device signs in (one
// device account per installation, the same one again at the next start), a request with a wrong
// secret is refused, an injected error reply and malformed script data reach the game as their
// errors, and pushed messages arrive through the long poll (one pushed right after the start's
// sign-in without waiting out a poll sent before it).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/Settings.h"
#include "devserver/backend/BackendServer.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageController.h"
#include "localization/Localization.h"
#include "online/GameSparksServer.h"
#include "online/auth/GameSparksDeviceAuthentication.h"
#include "engine/core/Log.h"
#include "engine/platform/InstallationId.h"
#include "engine/platform/Settings.h"
#include "online/backend/HttpBackendClient.h"
#include "engine/testing/HangLimit.h"

namespace kor {
namespace {

constexpr const char* Key = "testkey00001";
constexpr const char* Secret = "testsecret0000000000000000000001";

class BackendSignInLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::BackendServerOptions options;
        options.apiKey = Key;
        options.apiSecret = Secret;
        _backend = std::make_unique<devserver::BackendServer>(options);
        ASSERT_GT(_backend->Start(0), 0);
        StorageController::Initialize(std::nullopt);
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        _settings->ToggleAuthenticationAllowed(true);
    }
    void TearDown() override {
        _server.reset();
        _settings.reset();
        Localization::ResetForTesting();
        StorageController::Shutdown();
        _backend->Stop();
    }
    void StartGame(const std::string& deviceId, const std::string& secret = Secret,
                   std::chrono::milliseconds pollWait = std::chrono::milliseconds(200)) {
        _server.reset();
        HttpBackendClientOptions client;
        client.Host = _backend->Url();
        client.PollWait = pollWait;
        client.RetryDelay = std::chrono::milliseconds(50);
        GameSparksServer::Options options;
        options.Client = std::make_unique<HttpBackendClient>(client);
        options.Platform = std::make_unique<KorGameSparksPlatform>(deviceId, Key, secret);
        options.SignIn = true;
        _server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
    }
    // Frames without moving the clock until the condition holds; bounded by real time only to end a
    // hang, as the answers come over a real socket.
    bool StepUntil(const std::function<bool()>& condition) {
        const engine::testing::HangDeadline deadline;
        while (!condition()) {
            if (deadline.Passed()) return false;
            _harness.Step(1, 0.0f);
        }
        return true;
    }
    bool SignedInByDevice() { return _server->Authenticator().IsAuthenticatedWith<GameSparksDeviceAuthentication>(); }

    engine::testing::Harness _harness;
    std::unique_ptr<devserver::BackendServer> _backend;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<GameSparksServer> _server;
};

TEST_F(BackendSignInLoopbackTest, AStartSignsInByDeviceOnceAnAccountPerInstallation) {
    StartGame("install-a");
    ASSERT_TRUE(StepUntil([&] { return SignedInByDevice(); }));
    const std::string player = _server->Authenticator().CurrentAuthentication().PlayerId();
    EXPECT_FALSE(player.empty());
    EXPECT_EQ(_backend->DeviceAccountCount(), 1);

    // The same installation again: the same player.
    StartGame("install-a");
    ASSERT_TRUE(StepUntil([&] { return SignedInByDevice(); }));
    EXPECT_EQ(_server->Authenticator().CurrentAuthentication().PlayerId(), player);
    // Another installation: an account of its own.
    StartGame("install-b");
    ASSERT_TRUE(StepUntil([&] { return SignedInByDevice(); }));
    EXPECT_NE(_server->Authenticator().CurrentAuthentication().PlayerId(), player);
    EXPECT_EQ(_backend->DeviceAccountCount(), 2);
}

TEST_F(BackendSignInLoopbackTest, AWrongSecretIsRefused) {
    StartGame("install-a", "wrongsecret00000000000000000001");
    // The refused sign-in answers the start's wait.
    ASSERT_TRUE(StepUntil([&] { return _server->HasSynced(); }));
    EXPECT_FALSE(SignedInByDevice());
    EXPECT_TRUE(_settings->AuthenticationAllowed());
    EXPECT_EQ(_backend->DeviceAccountCount(), 0);
}

TEST_F(BackendSignInLoopbackTest, InjectedErrorsAndMalformedDataReachTheGame) {
    _backend->InjectErrors("DeviceAuthenticationRequest", {{"DETAILS", "UNRECOGNISED"}}, 1);
    StartGame("install-a");
    // The rejected sign-in turned both permissions off.
    ASSERT_TRUE(StepUntil([&] { return !_settings->AuthenticationAllowed(); }));
    EXPECT_FALSE(SignedInByDevice());

    _settings->ToggleAuthenticationAllowed(true);
    _backend->InjectMalformed("DeviceAuthenticationRequest", 1);
    std::optional<GSError> error;
    _server->Authenticator().AuthenticateDevice({}, [&](const GameSparksException& e) { error = e.Error(); });
    ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
    EXPECT_EQ(*error, GSError::SchemaValidationError);
}

TEST_F(BackendSignInLoopbackTest, PushedMessagesComeThroughThePoll) {
    StartGame("install-a");
    ASSERT_TRUE(StepUntil([&] { return SignedInByDevice(); }));
    const std::string player = _server->Authenticator().CurrentAuthentication().PlayerId();
    std::vector<std::string> heard;
    _server->GameSparksInstance().ScriptMessageReceived.Add(
        [&](const GSData& message) { heard.push_back(message.GetString("extCode").value_or("?")); });
    _server->GameSparksInstance().SessionTerminatedMessageReceived.Add([&](const GSData&) { heard.push_back("terminated"); });

    ASSERT_TRUE(_backend->PushScriptMessage(player, "FriendRequest", {{"From", "Ada"}}));
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0], "FriendRequest");

    // The service ends the session: the game hears it, and the controller signs in again (a new
    // session of the same device's player).
    ASSERT_TRUE(_backend->TerminateSession(player));
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard[1], "terminated");
    ASSERT_TRUE(StepUntil([&] { return SignedInByDevice(); }));
    EXPECT_EQ(_server->Authenticator().CurrentAuthentication().PlayerId(), player);
}

TEST_F(BackendSignInLoopbackTest, AMessageRightAfterTheStartsSignInIsHeardWithoutWaitingOutAPoll) {
    // A server that holds polls longer than any wait here: the poll that went out before the start's
    // sign-in had answered, without a session, must not keep the session's poll back.
    _backend->Stop();
    devserver::BackendServerOptions options;
    options.apiKey = Key;
    options.apiSecret = Secret;
    options.maxPollMillis = 3'600'000;
    _backend = std::make_unique<devserver::BackendServer>(options);
    ASSERT_GT(_backend->Start(0), 0);
    StartGame("install-a", Secret, std::chrono::hours(1));
    ASSERT_TRUE(StepUntil([&] { return SignedInByDevice(); }));
    std::vector<std::string> heard;
    _server->GameSparksInstance().ScriptMessageReceived.Add(
        [&](const GSData& message) { heard.push_back(message.GetString("extCode").value_or("?")); });
    ASSERT_TRUE(_backend->PushScriptMessage(_server->Authenticator().CurrentAuthentication().PlayerId(), "Gift", {}));
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<std::string>{"Gift"});
}

TEST_F(BackendSignInLoopbackTest, TheKeyAndSecretAreSettingsTheDeviceIdTheInstallationsAndNeitherIsLogged) {
    engine::Settings::LoadFromText(std::string("Backend.ApiKey=") + Key + "\nBackend.ApiSecret=" + Secret + "\n");
    std::string logged;
    const int id = engine::Log::AddLogReceived(
        [&](const std::string& text, const std::string&, engine::LogType) { logged += text + "\n"; });
    {
        KorGameSparksPlatform first;
        EXPECT_EQ(first.ApiKey(), Key);
        EXPECT_EQ(first.ApiSecret(), Secret);
        EXPECT_EQ(first.DeviceId(), engine::InstallationId::ForApplication());
        EXPECT_EQ(KorGameSparksPlatform().DeviceId(), first.DeviceId());
    }
    // A start with the settings' values whose sign-in the service refuses: the error is logged with
    // its key and the action, without the reply's value; the next try signs in as this device.
    _backend->InjectErrors("DeviceAuthenticationRequest", {{"request", "reply-value-4711"}}, 1);
    _server.reset();
    HttpBackendClientOptions client;
    client.Host = _backend->Url();
    client.PollWait = std::chrono::milliseconds(200);
    GameSparksServer::Options options;
    options.Client = std::make_unique<HttpBackendClient>(client);
    options.SignIn = true;
    _server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
    ASSERT_TRUE(StepUntil([&] { return _server->HasSynced(); }));
    EXPECT_NE(logged.find("while doing AuthenticateDevice. Error keys: request"), std::string::npos);
    EXPECT_EQ(logged.find("reply-value-4711"), std::string::npos);
    _server->AuthenticationController()->AutoAuthenticate({}, {});
    ASSERT_TRUE(StepUntil([&] { return SignedInByDevice(); }));
    engine::Log::RemoveLogReceived(id);
    engine::Settings::Reload();
    EXPECT_EQ(logged.find(Key), std::string::npos);
    EXPECT_EQ(logged.find(Secret), std::string::npos);
    EXPECT_EQ(_backend->DeviceAccountCount(), 1);
}

}  // namespace
}  // namespace kor
