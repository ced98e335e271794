// The backend user's unlink, the Game Center stand-in and the platform's device description: an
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

class GameSparksUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageController::Initialize(std::nullopt);
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        auto client = std::make_unique<testing::FakeBackendClient>();
        _client = client.get();
        GameSparksServer::Options options;
        options.Client = std::move(client);
        options.Platform = std::make_unique<KorGameSparksPlatform>("device-1", "key", "secret");
        _server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
        _client->ReportAvailable(true);
        Pump();
        _server->Authenticator().AuthenticateDevice({}, {});
        AnswerLast(testing::SignInReply("p1", "Device"));
    }
    void TearDown() override {
        _server.reset();
        _settings.reset();
        Localization::ResetForTesting();
        StorageController::Shutdown();
    }
    void Pump() { _server->GameSparksPlatform().UpdateFromMainThread(); }
    void AnswerLast(BackendResponse reply) {
        _client->Answer(_client->sent.size() - 1, std::move(reply));
        Pump();
    }

    engine::testing::Harness _harness;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<GameSparksServer> _server;
    testing::FakeBackendClient* _client = nullptr;
};

TEST_F(GameSparksUserTest, AnUnlinkRefreshesThePlayerAndAnnouncesItselfFirst) {
    std::vector<std::string> calls;
    _server->User().PlayerUnlinkedEvent.Add([&] { calls.push_back("event"); });
    _server->User().UnlinkPlayer([&] { calls.push_back("success"); },
                                 [&](const GameSparksException& e) { calls.push_back(e.ToString()); });
    EXPECT_EQ(_client->Kinds().back(), "PlayerLinkingUnlinkAccount");
    GSData user;
    user.AddString("UserId", "u-own").AddString("DisplayName", "Own").AddString("FriendCode", "C0DE").AddBoolean("IsCheater", true);
    GSData data;
    data.AddObject("scriptData", GSData().AddObject("UserData", user));
    AnswerLast(BackendResponse(data));
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "success"}));
    const GameSparksAuthentication& current = _server->Authenticator().CurrentAuthentication();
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
    AnswerLast(BackendResponse());
    EXPECT_EQ(calls, std::vector<std::string>{
                         "[Kor-GS] Encountered GameSparks error ('JsonSchema Validation Error') while doing UpdateUserData. data is null"});
    EXPECT_EQ(_server->Authenticator().CurrentAuthentication().UserId(), "user-p1");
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
    EXPECT_EQ(keys, (std::vector<std::string>{"model", "memory", "os.name", "os.version", "cpu.cores", "cpu.vendor",
                                              "resolution", "gssdk"}));
    EXPECT_EQ(stats.GetString("os.name"), stats.GetString("os.version"));
    EXPECT_EQ(stats.GetString("os.name"), platform.DeviceOS());
    const std::string memory = *stats.GetString("memory");
    ASSERT_GT(memory.size(), 3u);
    EXPECT_EQ(memory.substr(memory.size() - 3), " MB");
    EXPECT_GT(std::stoll(memory), 0);
    EXPECT_NE(stats.GetString("resolution")->find(" x "), std::string::npos);
    EXPECT_TRUE(stats.GetLong("cpu.cores").has_value());
    EXPECT_EQ(platform.DeviceId(), "device-1");
    EXPECT_EQ(KorGameSparksPlatform::ApiCredential, "device");
    EXPECT_EQ(KorGameSparksPlatform::ApiStage, "live");
}

}  // namespace
}  // namespace kor
