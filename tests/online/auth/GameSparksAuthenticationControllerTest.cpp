// The automatic sign-in: the type decided from the two permissions, AutoAuthenticate bringing the
// authenticator into it (or answering at once when it already is), a rejected stored account
// turning both permissions off, a missing connection leaving them; and the backend server signing
// in at start and again when the service ends the session.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageController.h"
#include "localization/Localization.h"
#include "online/GameSparksServer.h"
#include "online/auth/GameSparksAuthenticationController.h"
#include "online/auth/GameSparksDeviceAuthentication.h"
#include "online/auth/GameSparksNoAuthentication.h"
#include "online/backend/FakeBackendClient.h"

namespace kor {
namespace {

// Drives the automatic sign-in through a fake backend client, so that a test decides when and how
// a request is answered. A test sets the permissions in the settings, then MakeServer builds the
// game server over them and lets its start run. Requests collect in the client's sent list;
// AnswerLast replies to the newest and pumps the platform, which brings the result to the
// handlers. An Outcome records those callbacks in order, and the tests compare them with the
// requests sent and the permissions left. Permissions meant for the start's sign-in must be set
// before MakeServer.
class GameSparksAuthenticationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Storage comes first, as the settings are built on a dictionary of its device root.
        StorageController::Initialize(std::nullopt);
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
    }
    void TearDown() override {
        // Torn down in reverse: the server was built on a reference to the settings, and the
        // settings on the storage.
        _server.reset();
        _settings.reset();
        Localization::ResetForTesting();
        StorageController::Shutdown();
    }
    void MakeServer(bool signIn) {
        auto client = std::make_unique<testing::FakeBackendClient>();
        // The plain pointer is taken before the move, which leaves the local unique_ptr null. It
        // doesn't own the client, so it must not be used once the server is reset.
        _client = client.get();
        GameSparksServer::Options options;
        options.Client = std::move(client);
        options.Platform = std::make_unique<KorGameSparksPlatform>("device-1", "key", "secret");
        options.SignIn = signIn;
        _server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
        // Reported and pumped here, so a sign-in made at start is already in the sent list when
        // MakeServer returns.
        _client->ReportAvailable(true);
        Pump();
    }
    void Pump() { _server->GameSparksPlatform().UpdateFromMainThread(); }
    void AnswerLast(BackendResponse reply) {
        // Needs at least one sent request: the size is unsigned, so with an empty list the index
        // would wrap to the largest value.
        _client->Answer(_client->sent.size() - 1, std::move(reply));
        Pump();
    }
    GameSparksAuthenticationController& Controller() { return *_server->AuthenticationController(); }

    struct Outcome {
        std::vector<std::string> calls;
        // Both handlers capture this Outcome's address, so it must stay in place while a request
        // can still call them.
        GameSparksAuthenticationController::Action success() {
            return [this] { calls.push_back("success"); };
        }
        GameSparksAuthenticationController::ErrorHandler error() {
            // Errors are kept as the enum's number, so a timeout reads "error 4" and a refused
            // account "error 2" in the checks below.
            return [this](GSError e) { calls.push_back("error " + std::to_string(static_cast<int>(e))); };
        }
    };

    engine::testing::Harness _harness;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<GameSparksServer> _server;
    testing::FakeBackendClient* _client = nullptr;
};

TEST_F(GameSparksAuthenticationControllerTest, TheTypeFollowsThePermissions) {
    MakeServer(false);
    // A controller of the test's own, as this server is made without the start's sign-in.
    GameSparksAuthenticationController controller(*_settings, _server->Authenticator(), _server->GameCenter(), _server->User());
    struct Case {
        bool allowed;
        bool social;
        AuthenticationType type;
    };
    // The first permission gates the second: social sign-in alone, {false, true}, still gives
    // None.
    const Case cases[] = {
        {false, false, AuthenticationType::None},
        {true, false, AuthenticationType::Device},
        {true, true, AuthenticationType::GooglePlayGames},
        {false, true, AuthenticationType::None},
    };
    for (const Case& c : cases) {
        controller.DetermineAuthenticationType(c.allowed, c.social);
        EXPECT_EQ(controller.AutoAuthenticationType(), c.type);
    }
    // The loop's last case left the type at None, so Device here can only come from the controller
    // following the settings' change.
    _settings->ToggleAuthenticationAllowed(true);
    EXPECT_EQ(controller.AutoAuthenticationType(), AuthenticationType::Device);
    // A null authentication counts as social, while the current one, with no sign-in made, does
    // not.
    EXPECT_TRUE(GameSparksAuthenticationController::IsSocialAuthentication(nullptr));
    EXPECT_FALSE(GameSparksAuthenticationController::IsSocialAuthentication(&_server->Authenticator().CurrentAuthentication()));
    _settings->ToggleAuthenticationAllowed(false);
    EXPECT_FALSE(controller.HasConnectionFailure());
}

TEST_F(GameSparksAuthenticationControllerTest, AutoAuthenticateByTypeAndState) {
    _settings->ToggleAuthenticationAllowed(false);
    MakeServer(true);
    Outcome outcome;
    // Not allowed and signed out already: success without a request.
    Controller().AutoAuthenticate(outcome.success(), outcome.error());
    EXPECT_EQ(outcome.calls, std::vector<std::string>{"success"});
    EXPECT_TRUE(_client->sent.empty());

    // Allowed without social sign-in: a device sign-in, then success at once while it lasts.
    _settings->ToggleAuthenticationAllowed(true);
    Controller().AutoAuthenticate(outcome.success(), outcome.error());
    EXPECT_EQ(_client->Kinds(), std::vector<std::string>{"DeviceAuthenticationRequest"});
    AnswerLast(testing::SignInReply("p1", "Device"));
    Controller().AutoAuthenticate(outcome.success(), outcome.error());
    // The second success came with the device reply, the third at once from the existing sign-in;
    // the single sent request below confirms it.
    EXPECT_EQ(outcome.calls, (std::vector<std::string>{"success", "success", "success"}));
    EXPECT_EQ(_client->sent.size(), 1u);

    // Social sign-in has no Google Play step here: no request and no answer.
    _settings->ToggleSocialAuthenticationAllowed(true);
    Controller().AutoAuthenticate(outcome.success(), outcome.error());
    // Still three calls: neither handler runs in this state, so a caller must not wait for one.
    EXPECT_EQ(outcome.calls.size(), 3u);
    EXPECT_EQ(_client->sent.size(), 1u);

    // Withdrawn: the signed-in player is signed out.
    _settings->ToggleSocialAuthenticationAllowed(false);
    _settings->ToggleAuthenticationAllowed(false);
    Controller().AutoAuthenticate(outcome.success(), outcome.error());
    EXPECT_EQ(outcome.calls.size(), 4u);
    // The cast checks the concrete type, so the player is really back to no authentication.
    EXPECT_NE(dynamic_cast<const GameSparksNoAuthentication*>(&_server->Authenticator().CurrentAuthentication()), nullptr);
}

TEST_F(GameSparksAuthenticationControllerTest, ARejectedAccountTurnsBothPermissionsOffAMissingConnectionLeavesThem) {
    _settings->ToggleSocialAuthenticationAllowed(false);
    _settings->ToggleAuthenticationAllowed(true);
    MakeServer(true);
    // This request is settled before the Outcome exists, so only the later attempts are recorded.
    AnswerLast(testing::ErrorReply("error", "timeout"));  // the start's sign-in
    Outcome outcome;
    Controller().AutoAuthenticate(outcome.success(), outcome.error());
    AnswerLast(testing::ErrorReply("error", "timeout"));
    // A timeout says nothing about the account, so the permission and the Device type stay and the
    // next call can try again.
    EXPECT_EQ(outcome.calls, std::vector<std::string>{"error 4"});
    EXPECT_TRUE(_settings->AuthenticationAllowed());
    EXPECT_EQ(Controller().AutoAuthenticationType(), AuthenticationType::Device);

    Controller().AutoAuthenticate(outcome.success(), outcome.error());
    // This reply rejects the account itself, so the permission is withdrawn and the type drops to
    // None.
    AnswerLast(testing::ErrorReply("DETAILS", "UNRECOGNISED"));
    EXPECT_EQ(outcome.calls, (std::vector<std::string>{"error 4", "error 2"}));
    EXPECT_FALSE(_settings->AuthenticationAllowed());
    EXPECT_FALSE(_settings->SocialAuthenticationAllowed());
    EXPECT_EQ(Controller().AutoAuthenticationType(), AuthenticationType::None);
    // Still following the settings afterwards.
    _settings->ToggleAuthenticationAllowed(true);
    EXPECT_EQ(Controller().AutoAuthenticationType(), AuthenticationType::Device);
}

TEST_F(GameSparksAuthenticationControllerTest, TurningSocialSignInOffSignsInByDevice) {
    _settings->ToggleSocialAuthenticationAllowed(true);
    MakeServer(true);
    EXPECT_TRUE(_client->sent.empty());  // the start's Google Play type has nothing to send
    Outcome outcome;
    // One call covers both steps: it sends the device sign-in, and success is reported once that
    // has answered.
    Controller().ToggleSocialAuthenticationAllowed(false, outcome.success(), outcome.error());
    EXPECT_EQ(_client->Kinds(), std::vector<std::string>{"DeviceAuthenticationRequest"});
    AnswerLast(testing::SignInReply("p1", "Device"));
    EXPECT_EQ(outcome.calls, std::vector<std::string>{"success"});
    EXPECT_FALSE(_settings->SocialAuthenticationAllowed());
    EXPECT_EQ(Controller().AutoAuthenticationType(), AuthenticationType::Device);
}

TEST_F(GameSparksAuthenticationControllerTest, TheServerSignsInAtStartAndAfterTheSessionEnds) {
    _settings->ToggleAuthenticationAllowed(true);
    MakeServer(true);
    EXPECT_FALSE(_server->HasSynced());
    ASSERT_EQ(_client->Kinds(), std::vector<std::string>{"DeviceAuthenticationRequest"});
    AnswerLast(testing::SignInReply("p1", "Device"));
    // The synced state gets two frames to follow the reply.
    _harness.Step(2);
    EXPECT_TRUE(_server->HasSynced());
    EXPECT_TRUE(_server->Authenticator().IsAuthenticatedWith<GameSparksDeviceAuthentication>());

    GSData terminated;
    terminated.AddString("@class", ".SessionTerminatedMessage");
    _client->Push(terminated);
    // One pump both signs the player out and sends the second sign-in request, without a frame in
    // between.
    Pump();
    EXPECT_FALSE(_server->Authenticator().CurrentAuthentication().IsAuthenticated());
    EXPECT_EQ(_client->Kinds().size(), 2u);
    AnswerLast(testing::SignInReply("p1", "Device"));
    EXPECT_TRUE(_server->Authenticator().IsAuthenticatedWith<GameSparksDeviceAuthentication>());

    // A lost and returned connection signs in again once synced.
    _client->ReportAvailable(false);
    // Lost and returned before a single pump, yet a third request follows, because this server has
    // already synced.
    _client->ReportAvailable(true);
    Pump();
    EXPECT_EQ(_client->Kinds().size(), 3u);
}

TEST_F(GameSparksAuthenticationControllerTest, WithoutAnswerTheStartWaitsTenSecondsThenCountsAsSynced) {
    _settings->ToggleAuthenticationAllowed(true);
    MakeServer(true);
    _harness.Step(9 * 60);  // 9 s at 60 frames a second
    EXPECT_FALSE(_server->HasSynced());
    // The backend comes back before the wait ended: no second sign-in.
    _client->ReportAvailable(false);
    _client->ReportAvailable(true);
    _harness.Step(1);
    // The start's request is still unanswered and the server not yet synced, so the returned
    // connection adds no second one.
    EXPECT_EQ(_client->sent.size(), 1u);
    // 540 + 1 + 120 = 661 frames, about 11 s, which is past the ten-second limit although no reply
    // ever came.
    _harness.Step(2 * 60);
    EXPECT_TRUE(_server->HasSynced());
}

}  // namespace
}  // namespace kor
