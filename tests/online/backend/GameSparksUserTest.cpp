// The backend user's link code, metadata, link and unlink, the Game Center stand-in and the platform's device description: an
// unlink refreshes the player's data and announces itself before its success, a malformed answer is
// an error without the announcement; the stand-in drops an absent success action; "os.name" and
// "os.version" carry the same text and the memory is megabytes followed by " MB".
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
#include "online/backend/FakeBackendClient.h"

namespace kor {
namespace {

// Every test of this fixture starts with an available backend and a device signed in as player
// "p1", whose user id is "user-p1" and display name "Device". The tests then send one request
// through the server's user object, answer it with AnswerLast and look at what the callbacks
// recorded and at the current authentication.
class GameSparksUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Storage comes first because the settings are built on a dictionary from the device root,
        // and the server in turn is built on the settings.
        StorageController::Initialize(std::nullopt);
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        auto client = std::make_unique<testing::FakeBackendClient>();
        // The server's options take ownership of the client, so the pointer is kept beforehand for
        // the tests to read requests and queue answers.
        _client = client.get();
        GameSparksServer::Options options;
        options.Client = std::move(client);
        options.Platform = std::make_unique<KorGameSparksPlatform>("device-1", "key", "secret");
        _server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
        // The availability report is only queued; Pump delivers it before the sign-in is
        // requested.
        _client->ReportAvailable(true);
        Pump();
        // The sign-in must have put its request into the client's list by the time this returns,
        // since AnswerLast answers the newest entry.
        _server->Authenticator().AuthenticateDevice({}, {});
        AnswerLast(testing::SignInReply("p1", "Device"));
    }
    // Teardown runs opposite to setup: the server goes before the settings it was given, and
    // storage shuts down last. _client must not be used once the server is gone.
    void TearDown() override {
        _server.reset();
        _settings.reset();
        Localization::ResetForTesting();
        StorageController::Shutdown();
    }
    // Runs the queued replies and reports on the test's own thread, so their effects can be
    // checked as soon as it returns.
    void Pump() { _server->GameSparksPlatform().UpdateFromMainThread(); }
    // Answers the most recent request, so a test has to answer before it sends another. With no
    // request sent, size() - 1 wraps around and the at() in Answer throws std::out_of_range.
    void AnswerLast(BackendResponse reply) {
        _client->Answer(_client->sent.size() - 1, std::move(reply));
        Pump();
    }

    // Declared first, so it is destroyed after the other members.
    engine::testing::Harness _harness;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<GameSparksServer> _server;
    testing::FakeBackendClient* _client = nullptr;
};

TEST_F(GameSparksUserTest, AnUnlinkRefreshesThePlayerAndAnnouncesItselfFirst) {
    std::vector<std::string> calls;
    // The event and the success action write to the same vector, which is what makes their order
    // visible.
    _server->User().PlayerUnlinkedEvent.Add([&] { calls.push_back("event"); });
    _server->User().UnlinkPlayer([&] { calls.push_back("success"); },
                                 [&](const GameSparksException& e) { calls.push_back(e.ToString()); });
    // For an event request Kinds gives the event key and not the request kind.
    EXPECT_EQ(_client->Kinds().back(), "PlayerLinkingUnlinkAccount");
    GSData user;
    user.AddString("UserId", "u-own").AddString("DisplayName", "Own").AddString("FriendCode", "C0DE").AddBoolean("IsCheater", true);
    GSData data;
    // The player's data sits two levels down, under "UserData" in the reply's "scriptData".
    data.AddObject("scriptData", GSData().AddObject("UserData", user));
    AnswerLast(BackendResponse(data));
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "success"}));
    const GameSparksAuthentication& current = _server->Authenticator().CurrentAuthentication();
    // By the time the callbacks have run, the authentication carries the reply's user id, name and
    // cheater flag in place of those from the sign-in.
    EXPECT_EQ(current.UserId(), "u-own");
    EXPECT_EQ(current.DisplayName(), "Own");
    EXPECT_TRUE(current.IsCheater());
    EXPECT_EQ(current.PlayerId(), "p1");  // the sign-in's player id stays
}

TEST_F(GameSparksUserTest, AMalformedUnlinkAnswerIsAnErrorWithoutTheEvent) {
    std::vector<std::string> calls;
    _server->User().PlayerUnlinkedEvent.Add([&] { calls.push_back("event"); });
    _server->User().UnlinkPlayer([&] { calls.push_back("success"); },
                                 [&](const GameSparksException& e) { calls.push_back(e.ToString()); });
    // This reply has neither errors nor script data, so it is not an error reply; it fails when
    // its data is validated.
    AnswerLast(BackendResponse());
    // The text names UpdateUserData and not the unlink, because the failure arises in the step
    // that refreshes the player's data. The single entry also shows that neither the event nor the
    // success action ran.
    EXPECT_EQ(calls, std::vector<std::string>{
                         "[Kor-GS] Encountered GameSparks error ('JsonSchema Validation Error') while doing UpdateUserData. data is null"});
    // The failed refresh leaves the sign-in's user id in place.
    EXPECT_EQ(_server->Authenticator().CurrentAuthentication().UserId(), "user-p1");
}

// The link-code and metadata replies: each reply's script data against what the caller hears.
TEST_F(GameSparksUserTest, LinkCodeAndMetaDataRepliesAreValidatedBeforeTheyAreRead) {
    // Wraps the data the way the backend user expects it, under "scriptData".
    const auto script = [](GSData data) { return BackendResponse(GSData().AddObject("scriptData", std::move(data))); };
    // An absent expiry leaves the key out altogether, which is a different case from an expiry of
    // 0: the first fails validation, the second is a valid date.
    const auto code = [](std::optional<std::int64_t> expiry) {
        GSData linkCode;
        linkCode.AddString("Code", "ABC123");
        if (expiry) linkCode.AddNumber("ExpirationDateMillis", *expiry);
        return GSData().AddObject("LinkCode", linkCode);
    };
    const auto meta = [](bool withLevel) {
        GSData data;
        data.AddString("DisplayName", "Ada");
        if (withLevel) data.AddNumber("PlayerLevel", std::int32_t{12});
        return GSData().AddObject("MetaData", data);
    };
    // 1735689600000 milliseconds are 20089 days of 86,400,000, which is the start of 2025. The
    // number before an error text is the value of its GSError: 8 for a failed schema, 16 for not
    // authenticated, 128 for an invalid code. The last has no name of its own, so its text says
    // 'Unknown' and the number is what identifies it.
    const struct {
        const char* name;
        bool metaData;  // else a link-code request
        BackendResponse reply;
        std::string heard;
    } cases[] = {
        {"a code", false, script(code(1735689600000)), "code ABC123 until 2025-01-01T00:00:00"},
        {"an expiry of 0 is the epoch", false, script(code(0)), "code ABC123 until 1970-01-01T00:00:00"},
        {"no expiry", false, script(code(std::nullopt)),
         "8: [Kor-GS] Encountered GameSparks error ('JsonSchema Validation Error') while doing RequestLinkCode. "
         "{LinkCode: {{ExpirationDateMillis: not of type 'Int64'}}}"},
        {"no script data", false, BackendResponse(),
         "8: [Kor-GS] Encountered GameSparks error ('JsonSchema Validation Error') while doing RequestLinkCode. data is null"},
        {"an error reply", false, testing::ErrorReply("authentication", "NOTAUTHORIZED"),
         "16: [Kor-GS] Encountered GameSparks error ('Not authenticated') while doing RequestLinkCode. Error keys: authentication"},
        {"metadata", true, script(meta(true)), "XY9 is Ada at level 12"},
        {"metadata without a level", true, script(meta(false)),
         "8: [Kor-GS] Encountered GameSparks error ('JsonSchema Validation Error') while doing GetMetaData. "
         "{MetaData: {{PlayerLevel: not of type 'Int32'}}}"},
        {"an unknown code", true, testing::ErrorReply("INVALID_LINKCODE", "No user found"),
         "128: [Kor-GS] Encountered GameSparks error ('Unknown') while doing GetMetaData. Error keys: INVALID_LINKCODE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        // Shared by both kinds of request, so error rows read alike whichever one was sent.
        const auto error = [&heard](const GameSparksException& e) {
            heard.push_back(std::to_string(static_cast<int>(e.Error())) + ": " + e.ToString());
        };
        if (c.metaData) {
            _server->User().GetMetaData(
                "XY9",
                [&heard](const std::string& linkCode, const GameSparksUser::UserMetaData& data) {
                    // The success action gets the requested code back along with the data, so
                    // "XY9" here comes from the request and not from the reply.
                    heard.push_back(linkCode + " is " + data.DisplayName + " at level " + std::to_string(data.PlayerLevel));
                },
                error);
            EXPECT_EQ(_client->sent.back().Request.Fields.GetString("LinkCode"), "XY9");
        } else {
            _server->User().RequestLinkCode(
                [&heard](const GameSparksUser::LinkCode& linkCode) {
                    heard.push_back("code " + linkCode.Code + " until " + linkCode.ExpirationDate.ToString("yyyy-MM-ddTHH:mm:ss"));
                },
                error);
        }
        // The callbacks hold a reference to this iteration's vector, so the answer has to arrive
        // before the iteration ends; AnswerLast pumps at once.
        AnswerLast(c.reply);
        // Comparing with a vector of one element also proves that a request calls just one of its
        // two actions, and calls it once.
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
    }
}

TEST_F(GameSparksUserTest, ALinkTakesTheLinkedPlayersDataAndAMalformedOneKeepsTheOld) {
    std::vector<std::string> calls;
    // Each call sends a fresh request, so the three rounds below also show that a failed link does
    // not block the next.
    const auto link = [&] {
        _server->User().LinkPlayer("XY9", [&] { calls.push_back("linked"); },
                                   [&](const GameSparksException& e) { calls.push_back("error " + std::to_string(static_cast<int>(e.Error()))); });
    };
    link();
    EXPECT_EQ(_client->Kinds().back(), "PlayerLinkingLinkAccounts");
    // The script data is present but empty, so this fails the schema, error 8, and not the null
    // check.
    AnswerLast(BackendResponse(GSData().AddObject("scriptData", GSData())));  // no "UserData"
    link();
    // A link to the same user counts as an error for the caller, with the value 64, not as a
    // success.
    AnswerLast(testing::ErrorReply("Result", "AlreadyLinkedToSameUser"));
    // Checked after both failures and before the good reply, while the old user id must still be
    // there.
    EXPECT_EQ(_server->Authenticator().CurrentAuthentication().UserId(), "user-p1");
    link();
    GSData user;
    user.AddString("UserId", "u-old").AddString("DisplayName", "Old device").AddString("FriendCode", "F00D").AddBoolean("IsCheater", false);
    AnswerLast(BackendResponse(GSData().AddObject("scriptData", GSData().AddObject("UserData", user))));
    EXPECT_EQ(calls, (std::vector<std::string>{"error 8", "error 64", "linked"}));
    EXPECT_EQ(_server->Authenticator().CurrentAuthentication().UserId(), "u-old");
    EXPECT_EQ(_server->Authenticator().CurrentAuthentication().DisplayName(), "Old device");
}

TEST(GameCenterServiceTest, AnAbsentSuccessActionIsDequeuedAndNothingFires) {
    GameCenterService service("device-1");
    int errors = 0;
    service.Authenticate(nullptr, [&](const std::string&) { ++errors; });
    // The pair is gone: a later error report finds nothing to call.
    service.FireAuthenticatedErrorEvents("late");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(service.GetDisplayName(), "abc");
    EXPECT_EQ(service.GetPlayerId(), "device-1");
    bool answered = false;
    service.GetSignatureVerification([&](const std::string&, const std::string&, const std::string&, std::uint64_t) { answered = true; },
                                     [&](const std::string&) { answered = true; });
    EXPECT_FALSE(answered);
}

TEST(KorGameSparksPlatformValuesTest, TheDeviceDescription) {
    engine::testing::Harness harness;
    const KorGameSparksPlatform platform("device-1", "key", "secret");
    const GSData& stats = platform.DeviceStats();
    std::vector<std::string> keys;
    for (const auto& entry : stats.BaseData()) keys.push_back(entry.Key);
    // The whole list is compared, so adding, dropping or reordering a key in the description fails
    // here.
    EXPECT_EQ(keys, (std::vector<std::string>{"model", "memory", "os.name", "os.version", "cpu.cores", "cpu.vendor",
                                              "resolution", "gssdk"}));
    EXPECT_EQ(stats.GetString("os.name"), stats.GetString("os.version"));
    EXPECT_EQ(stats.GetString("os.name"), platform.DeviceOS());
    const std::string memory = *stats.GetString("memory");
    // The subtraction in the next line needs at least three characters; asking for more than three
    // also demands something before " MB".
    ASSERT_GT(memory.size(), 3u);
    EXPECT_EQ(memory.substr(memory.size() - 3), " MB");
    // std::stoll reads the leading digits and stops at the space, so "2048 MB" would give 2048; it
    // throws if the text does not start with a number.
    EXPECT_GT(std::stoll(memory), 0);
    EXPECT_NE(stats.GetString("resolution")->find(" x "), std::string::npos);
    // The core count is stored as a number, unlike the memory, which is text; its value depends on
    // the machine, so just its presence is checked.
    EXPECT_TRUE(stats.GetLong("cpu.cores").has_value());
    EXPECT_EQ(platform.DeviceId(), "device-1");
    EXPECT_EQ(KorGameSparksPlatform::ApiCredential, "device");
    EXPECT_EQ(KorGameSparksPlatform::ApiStage, "live");
}

}  // namespace
}  // namespace kor
