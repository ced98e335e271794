// A fixture for the leaderboards against the game's backend server on loopback (in-process, port
// 0): a game state and statistics on the frame-stepping harness, whose clock is the trusted clock
// (offline, so real and trusted seconds are the harness's), games signed in by device, and players
// who post scores of their own. Real time bounds a wait only to end a hang, as answers come over a
// real socket.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "device/Settings.h"
#include "devserver/backend/BackendServer.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/testing/HangLimit.h"
#include "online/GameSparksServer.h"
#include "online/ILikeCounts.h"
#include "online/auth/GameSparksDeviceAuthentication.h"
#include "online/backend/HttpBackendClient.h"
#include "online/leaderboards/LeaderboardsManager.h"

namespace kor::testing {

// The like counts the rows record, in memory.
class RecordedLikes final : public ILikeCounts {
public:
    void SetLikesForUser(std::string_view userId, std::int64_t likes) override { Likes[std::string(userId)] = likes; }
    std::int64_t GetLikesForUser(std::string_view userId) const override {
        const auto found = Likes.find(std::string(userId));
        return found != Likes.end() ? found->second : 0;
    }
    std::map<std::string, std::int64_t, std::less<>> Likes;
};

class LeaderboardsTest : public GameStatsTest {
protected:
    static constexpr const char* Key = "testkey00001";
    static constexpr const char* Secret = "testsecret0000000000000000000001";

    void SetUp() override {
        GameStatsTest::SetUp();
        devserver::BackendServerOptions options;
        options.apiKey = Key;
        options.apiSecret = Secret;
        _backend = std::make_unique<devserver::BackendServer>(options);
        ASSERT_GT(_backend->Start(0), 0);
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        _settings->ToggleAuthenticationAllowed(true);
        StartGame();
    }
    void TearDown() override {
        ReleaseManager();
        _server.reset();
        _settings.reset();
        _backend->Stop();
        GameStatsTest::TearDown();
    }

    // The game's backend on the installation, signed in by device (or left signed out).
    GameSparksServer& SignIn(const std::string& deviceId, bool signIn = true) {
        ReleaseManager();
        _server.reset();
        HttpBackendClientOptions client;
        client.Host = _backend->Url();
        client.PollWait = std::chrono::milliseconds(200);
        client.RetryDelay = std::chrono::milliseconds(50);
        GameSparksServer::Options options;
        options.Client = std::make_unique<HttpBackendClient>(client);
        options.Platform = std::make_unique<KorGameSparksPlatform>(deviceId, Key, Secret);
        options.SignIn = signIn;
        _server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
        if (signIn) {
            EXPECT_TRUE(PumpUntil([this] { return _server->Authenticator().IsAuthenticatedWith<GameSparksDeviceAuthentication>(); }));
        }
        return *_server;
    }
    // Another player with a score of their own on the server (signed in, posted, and gone); their
    // backend user id.
    std::string PostOtherPlayer(const std::string& deviceId, int score, int level = 5, int population = 100) {
        GameSparksServer& other = SignIn(deviceId);
        const std::string userId = other.Authenticator().CurrentAuthentication().UserId();
        bool posted = false;
        other.Leaderboards().PostScore(score, population, level, std::nullopt, [&posted] { posted = true; }, nullptr);
        EXPECT_TRUE(PumpUntil([&posted] { return posted; }));
        ReleaseManager();
        _server.reset();
        return userId;
    }

    LeaderboardsManager& BuildManager() {
        ReleaseManager();
        _manager = std::make_unique<LeaderboardsManager>(Stats(), State(),
            _server->Authenticator(), _server->Leaderboards(), &_likes, Runner());
        _manager->LeaderboardChangedEvent += [this](LeaderboardType type, const Leaderboard& leaderboard) {
            ++_changed[type];
            _last[type] = leaderboard;
        };
        _manager->LeaderboardErrorEvent += [this](LeaderboardType type) { ++_errors[type]; };
        return *_manager;
    }
    void ReleaseManager() { _manager.reset(); }

    // Frames of no time until the condition holds.
    bool PumpUntil(const std::function<bool()>& condition) {
        const engine::testing::HangDeadline deadline;
        while (!condition()) {
            if (deadline.Passed()) return false;
            Harness().Step(1, 0.0f);
            std::this_thread::yield();
        }
        return true;
    }
    // Real (and trusted) seconds pass in one frame.
    void Pass(float seconds) { Harness().Step(1, seconds); }
    int Requests(std::string_view eventKey) { return _backend->RequestCount(eventKey); }
    const std::string& UserId() const { return _server->Authenticator().CurrentAuthentication().UserId(); }

    std::unique_ptr<devserver::BackendServer> _backend;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<GameSparksServer> _server;
    std::unique_ptr<LeaderboardsManager> _manager;
    RecordedLikes _likes;
    std::map<LeaderboardType, int> _changed;
    std::map<LeaderboardType, int> _errors;
    std::map<LeaderboardType, Leaderboard> _last;
};

}  // namespace kor::testing
