// Signing in against an in-process backend client: each method's request, the authenticator's
// switches (a logout event first only when a push token exists), logout, the friend code fetched
// once for two reads, the name and password limits and the password digest.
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
#include "online/auth/GameSparksUsernameAuthentication.h"
#include "online/auth/SecurityUtils.h"
#include "online/backend/FakeBackendClient.h"
#include "online/backend/PushMessageToken.h"

namespace kor {
namespace {

// Drives the real server and authenticator over a fake client that records each request in sent
// and leaves it open until the test answers. A test calls the authenticator, checks the kinds
// sent, then uses AnswerLast, which answers the newest request and pumps the platform so that the
// handlers run. The next step of a sequence, such as the sign-in after a logout event, is sent
// only once the earlier one is answered, so the calls have to alternate in that order. Cases that
// need no request finish inside the call and are checked without pumping.
class GameSparksSignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageController::Initialize(std::nullopt);
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        // Without the automatic sign-in, sent starts empty and holds just what the test itself
        // causes.
        MakeServer(false);
    }
    void TearDown() override {
        // The token source is static and outlives the fixture; left set, it would put a logout
        // event before sign-in switches in later tests.
        PushMessageToken::SetSource({});
        _server.reset();
        _settings.reset();
        Localization::ResetForTesting();
        StorageController::Shutdown();
    }
    void MakeServer(bool signIn) {
        _server.reset();
        auto client = std::make_unique<testing::FakeBackendClient>();
        // The plain pointer is taken before ownership moves into the options and on to the server.
        // It must not be used once that server is gone.
        _client = client.get();
        GameSparksServer::Options options;
        options.Client = std::move(client);
        options.Platform = std::make_unique<KorGameSparksPlatform>("device-1", "key", "secret");
        options.SignIn = signIn;
        _server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
        // Availability is reported and pumped here, before a test sends its first request.
        _client->ReportAvailable(true);
        Pump();
    }
    // Runs the queued client callbacks directly, without stepping a frame of the harness.
    void Pump() { _server->GameSparksPlatform().UpdateFromMainThread(); }
    GameSparksAuthenticator& Authenticator() { return _server->Authenticator(); }
    // Answers the newest request and pumps.
    void AnswerLast(BackendResponse reply) {
        // Needs at least one request in sent. The index is taken before the pump, so a follow-up
        // request sent while pumping becomes the newest for the next call.
        _client->Answer(_client->sent.size() - 1, std::move(reply));
        Pump();
    }
    // Leaves one DeviceAuthenticationRequest in sent, which later checks of kinds and counts have
    // to include.
    void SignInByDevice(const std::string& playerId) {
        Authenticator().AuthenticateDevice({}, {});
        AnswerLast(testing::SignInReply(playerId, "Device"));
    }

    engine::testing::Harness _harness;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<GameSparksServer> _server;
    testing::FakeBackendClient* _client = nullptr;
};

TEST_F(GameSparksSignInTest, DeviceSignInSendsTheDeviceRequestAndBecomesCurrent) {
    std::vector<std::string> answers;
    Authenticator().AuthenticateDevice([&](GameSparksAuthentication& current) { answers.push_back(current.ToString()); },
                                       [&](const GameSparksException& error) { answers.push_back(error.ToString()); });
    // Stops the test here if nothing was sent, as the next line reads the first element.
    ASSERT_EQ(_client->sent.size(), 1u);
    const BackendRequest& request = _client->sent[0].Request;
    EXPECT_EQ(request.Kind, "DeviceAuthenticationRequest");
    EXPECT_EQ(request.Fields.GetString("displayName"), "Device");
    // Compares the exact text, so key order counts too. PushId is empty because no token source is
    // set.
    EXPECT_EQ(request.Fields.GetGSData("scriptData")->JSON(), R"({"PushId":"","PushNotificationsEnabled":true})");
    AnswerLast(testing::SignInReply("p1", "Device"));
    EXPECT_EQ(answers, std::vector<std::string>{"GameSparksDeviceAuthentication: True. ID: p1"});
    EXPECT_TRUE(Authenticator().IsAuthenticatedWith<GameSparksDeviceAuthentication>());
    // One reply yields two ids: the player id p1, which ToString and the platform show, and the
    // separate user id user-p1.
    EXPECT_EQ(Authenticator().CurrentAuthentication().UserId(), "user-p1");
    EXPECT_EQ(_server->GameSparksPlatform().UserId(), "p1");

    // Already signed in: true at once, without a request.
    std::optional<bool> again;
    // The optional tells a handler that was never called from one called with false.
    Authenticator().CurrentAuthentication().Authenticate([&](bool signedIn) { again = signedIn; }, {});
    EXPECT_EQ(again, true);
    EXPECT_EQ(_client->sent.size(), 1u);
}

TEST_F(GameSparksSignInTest, AFreshDeviceAuthenticationEndsWithTheBlankAfterId) {
    // Built directly and never authenticated, so it has no player id to print after the label.
    GameSparksDeviceAuthentication fresh(_server->GameSparksInstance(), *_settings);
    EXPECT_EQ(fresh.ToString(), "GameSparksDeviceAuthentication: False. ID: ");
}

TEST_F(GameSparksSignInTest, SwitchingSendsTheLogoutEventFirstOnlyWithAPushToken) {
    SignInByDevice("p1");
    // Without a token: straight to the sign-in.
    Authenticator().AuthenticateUserName("ada", SecurityUtils::ToHashedString("secret"), {}, {});
    EXPECT_EQ(_client->Kinds(), (std::vector<std::string>{"DeviceAuthenticationRequest", "AuthenticationRequest"}));
    AnswerLast(testing::SignInReply("p2", "Ada"));
    EXPECT_TRUE(Authenticator().IsAuthenticatedWith<GameSparksUsernameAuthentication>());

    PushMessageToken::SetSource([] { return std::string("push-token"); });
    // With a token the switch takes two round trips: the logout event goes out alone, its empty
    // reply counts as success, and only then is the device request sent. Hence two answers before
    // the type changes.
    Authenticator().AuthenticateDevice({}, {});
    EXPECT_EQ(_client->Kinds().back(), "Logout");
    EXPECT_EQ(_client->sent.back().Request.Fields.GetString("PushId"), "push-token");
    AnswerLast(BackendResponse());
    EXPECT_EQ(_client->Kinds().back(), "DeviceAuthenticationRequest");
    AnswerLast(testing::SignInReply("p1", "Device"));
    EXPECT_TRUE(Authenticator().IsAuthenticatedWith<GameSparksDeviceAuthentication>());

    // A failed sign-out keeps the current authentication and announces nothing.
    int changes = 0;
    // Added after the successful switches, so the count covers the failing one alone.
    Authenticator().AuthenticationChangedEvent.Add([&](GameSparksAuthentication&, GameSparksAuthentication&) { ++changes; });
    std::optional<GSError> failure;
    Authenticator().AuthenticateUserName("ada", "digest", {}, [&](const GameSparksException& e) { failure = e.Error(); });
    // The token is still set, so this answers the logout event and not the sign-in. The timeout
    // ends the switch before any sign-in is tried, which is why, unlike a rejected sign-in, it is
    // not announced.
    AnswerLast(testing::ErrorReply("error", "timeout"));
    EXPECT_EQ(failure, GSError::NoConnection);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Authenticator().IsAuthenticatedWith<GameSparksDeviceAuthentication>());
}

TEST_F(GameSparksSignInTest, AFailedSignInIsAnnouncedWithTheCurrentTwice) {
    std::vector<std::string> changes;
    Authenticator().AuthenticationChangedEvent.Add([&](GameSparksAuthentication& next, GameSparksAuthentication& previous) {
        changes.push_back(&next == &previous ? "unchanged" : "switched");
    });
    std::optional<GSError> failure;
    Authenticator().AuthenticateUserName("ada", "digest", {}, [&](const GameSparksException& e) { failure = e.Error(); });
    // Nobody is signed in and there is no token, so the newest request is the sign-in itself.
    AnswerLast(testing::ErrorReply("DETAILS", "UNRECOGNISED"));
    EXPECT_EQ(failure, GSError::InvalidUserDetails);
    // A reply without the expected script data is a schema failure and changes nothing either.
    Authenticator().AuthenticateDevice({}, [&](const GameSparksException& e) { failure = e.Error(); });
    GSData data;
    // The script data holds a UserId but not the rest of what a sign-in needs, so having a player
    // id at the top level is not enough.
    data.AddString("userId", "p9").AddObject("scriptData", GSData().AddString("UserId", "u"));
    AnswerLast(BackendResponse(data));
    // The variable still held InvalidUserDetails from the first attempt, so this also shows that
    // the second handler ran.
    EXPECT_EQ(failure, GSError::SchemaValidationError);
    EXPECT_EQ(changes, (std::vector<std::string>{"unchanged", "unchanged"}));
    EXPECT_NE(dynamic_cast<const GameSparksNoAuthentication*>(&Authenticator().CurrentAuthentication()), nullptr);
}

TEST_F(GameSparksSignInTest, LogoutWithoutATokenSendsNothingAndResetsTheClient) {
    SignInByDevice("p1");
    const std::size_t before = _client->sent.size();
    bool done = false;
    // With no event to wait for, the logout completes inside the call, and done is checked without
    // a pump.
    Authenticator().Logout([&] { done = true; }, {});
    EXPECT_TRUE(done);
    EXPECT_EQ(_client->sent.size(), before);
    EXPECT_EQ(_client->resets, 1);
    EXPECT_NE(dynamic_cast<const GameSparksNoAuthentication*>(&Authenticator().CurrentAuthentication()), nullptr);
    // The platform keeps its own copy of the player id, p1 until now, which a logout has to clear
    // as well.
    EXPECT_EQ(_server->GameSparksPlatform().UserId(), "");
}

TEST_F(GameSparksSignInTest, SetDisplayNameNeedsASignIn) {
    std::string error;
    // The refusal comes at once through the error handler, with no request to answer.
    Authenticator().SetDisplayName("Ada", {}, [&](const GameSparksException& e) { error = e.ToString(); });
    EXPECT_EQ(error, "[Kor-GS] Encountered GameSparks error ('Not authenticated') while doing Setting display name. ");
    SignInByDevice("p1");
    bool changed = false;
    Authenticator().SetDisplayName("Ada", [&] { changed = true; }, {});
    EXPECT_EQ(_client->Kinds().back(), "UserChangeDisplayName");
    AnswerLast(BackendResponse());
    EXPECT_TRUE(changed);
    // The reply was empty, so the new name comes from the call and replaces the "Device" of the
    // sign-in reply.
    EXPECT_EQ(Authenticator().CurrentAuthentication().DisplayName(), "Ada");
}

TEST_F(GameSparksSignInTest, TwoReadsOfTheFriendCodeSendOneRequest) {
    SignInByDevice("p1");
    GameSparksAuthentication& current = Authenticator().CurrentAuthentication();
    // The first read returns the placeholder at once and sends the request; the second finds it
    // under way and sends none. After the answer the code is kept, so the third read adds no
    // request either and the count stays at two.
    EXPECT_EQ(current.FriendCode(), "unknown");
    EXPECT_EQ(current.FriendCode(), "unknown");
    EXPECT_EQ(_client->Kinds(), (std::vector<std::string>{"DeviceAuthenticationRequest", "FriendsGetFriendCode"}));
    GSData data;
    data.AddObject("scriptData", GSData().AddString("FriendCode", "F00D"));
    AnswerLast(BackendResponse(data));
    EXPECT_EQ(current.FriendCode(), "F00D");
    EXPECT_EQ(_client->sent.size(), 2u);
}

TEST_F(GameSparksSignInTest, RegisteringSignsTheNewAccountInAtOnce) {
    std::string signedIn;
    Authenticator().RegisterUserName("Ada", "ada", "digest",
                                     [&](GameSparksAuthentication& current) { signedIn = current.DisplayName(); }, {});
    EXPECT_EQ(_client->sent[0].Request.Kind, "RegistrationRequest");
    // Unlike the device sign-in, a registration carries no script data.
    EXPECT_FALSE(_client->sent[0].Request.Fields.ContainsKey("scriptData"));
    AnswerLast(testing::SignInReply("p5", "Ada"));
    // The registration signed it in at the service: no second request.
    EXPECT_EQ(signedIn, "Ada");
    EXPECT_EQ(_client->sent.size(), 1u);
    EXPECT_TRUE(Authenticator().IsAuthenticatedWith<GameSparksUsernameAuthentication>());
}

// A name needs 3 to 25 units. A password needs at least 5 and, unlike a name, may have 26.
TEST(GameSparksUsernameLimitsTest, NamesAndPasswordsAtTheirLimits) {
    struct Case {
        std::string text;
        bool validName;
        bool validPassword;
    };
    // The last two rows rule out other ways of counting. The three umlauts take six bytes, which
    // would pass as a password if bytes counted. The letter with the emoji is two characters in
    // five bytes but three units: long enough for a name, too short for a password.
    const Case cases[] = {
        {"ab", false, false},
        {"abc", true, false},
        {"abcd", true, false},
        {"abcde", true, true},
        {std::string(25, 'a'), true, true},
        {std::string(26, 'a'), false, true},
        // Counted in UTF-16 units: three letters outside ASCII are three, one beyond the basic plane two.
        {"\xc3\xa4\xc3\xb6\xc3\xbc", true, false},
        {"a\xf0\x9f\x98\x80", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameSparksUsernameAuthentication::IsValidUsername(c.text), c.validName);
        EXPECT_EQ(GameSparksUsernameAuthentication::IsValidPassword(c.text), c.validPassword);
    }
}

TEST(SecurityUtilsTest, TheDigestIsUpperCaseSha1WithNonAsciiAsQuestionMarks) {
    EXPECT_EQ(SecurityUtils::ToHashedString(""), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(SecurityUtils::ToHashedString("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(SecurityUtils::ToHashedString("The quick brown fox jumps over the lazy dog"),
              "2FD4E1C67A2D28FCED849EE1BB76E7391B93EB12");
    // "ä" hashes as "?": the digest of "p?ss".
    EXPECT_EQ(SecurityUtils::ToHashedString("p\xc3\xa4ss"), SecurityUtils::ToHashedString("p?ss"));
    EXPECT_EQ(SecurityUtils::ToHashedString("?"), "5BAB61EB53176449E25C2C82F172B82CB13FFB9D");
    // A SHA-1 digest has 20 bytes, written as two hex digits each, whatever the length of the
    // text.
    EXPECT_EQ(SecurityUtils::ToHashedString("p\xc3\xa4ss").size(), 40u);
}

}  // namespace
}  // namespace kor
