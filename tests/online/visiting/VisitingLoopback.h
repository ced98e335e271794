// A fixture for island visiting against the game's backend server on loopback (in-process, port 0):
// players are installations whose games sign in by device at start, each with its friends manager,
// likes and island visiting manager on its own part of the save tree ("<name>" holds its managers,
// "<name>Root" stands for its game root with its islands and read-only copies). Transfers go over
// a real HTTP client. The trusted clock moves only with the harness's frames.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "device/Settings.h"
#include "devserver/backend/BackendServer.h"
#include "economy/state/GameStateTestSupport.h"
#include "engine/net/HttpClient.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Parser.h"
#include "foundation/routines/RoutineRunner.h"
#include "online/FriendsManagerProperties.h"
#include "online/GameSparksServer.h"
#include "online/auth/GameSparksDeviceAuthentication.h"
#include "online/backend/HttpBackendClient.h"
#include "online/friends/FriendsManager.h"
#include "online/friends/LikeRegistrar.h"
#include "online/visiting/IslandVisitingManager.h"

namespace kor::testing {

class VisitingLoopback : public GameStateTest {
protected:
    static constexpr const char* Key = "testkey00001";
    static constexpr const char* Secret = "testsecret0000000000000000000001";

    struct Player {
        std::unique_ptr<GameSparksServer> server;
        std::unique_ptr<FriendsManager> friends;
        std::unique_ptr<LikeRegistrar> likes;
        std::unique_ptr<RoutineRunner> runner;
        std::unique_ptr<IslandVisitingManager> visiting;
        std::string name;
        int pullEvents = 0;

        std::string UserId() { return server->Authenticator().CurrentAuthentication().UserId(); }
        StorageDictionary Root() const { return StorageController::GameRoot().GetStorageDict(name + "Root"); }
        StorageDictionary Grid(IslandId island) const {
            return Root().GetStorageDict(ToString(island)).GetStorageDict(IslandVisitingManager::IsometricGridKey);
        }
    };

    void SetUp() override {
        GameStateTest::SetUp();
        devserver::BackendServerOptions options;
        options.apiKey = Key;
        options.apiSecret = Secret;
        _backend = std::make_unique<devserver::BackendServer>(options);
        ASSERT_GT(_backend->Start(0), 0);
        _http = std::make_unique<engine::HttpClient>();
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        _settings->ToggleAuthenticationAllowed(true);
        _friendsProperties = std::make_unique<FriendsManagerProperties>(_propertiesText, "friends");
        StartGameState();
    }
    void TearDown() override {
        for (auto& [name, player] : _players) StopManagers(player);
        for (auto& [name, player] : _players) player.server.reset();
        _players.clear();
        _settings.reset();
        _backend->Stop();
        _http.reset();
        GameStateTest::TearDown();
    }

    static void StopManagers(Player& player) {
        player.visiting.reset();
        player.runner.reset();
        player.likes.reset();
        player.friends.reset();
    }

    // The installation's game, signed in by device (unless told not to sign in), with its managers.
    Player& StartPlayer(const std::string& name, bool signIn = true) {
        Player& player = _players[name];
        StopManagers(player);
        player.server.reset();
        player.name = name;
        HttpBackendClientOptions client;
        client.Host = _backend->Url();
        client.PollWait = std::chrono::milliseconds(200);
        client.RetryDelay = std::chrono::milliseconds(50);
        GameSparksServer::Options options;
        options.Client = std::make_unique<HttpBackendClient>(client);
        options.Platform = std::make_unique<KorGameSparksPlatform>("device-" + name, Key, Secret);
        options.SignIn = signIn;
        options.SocialType = AuthenticationType::Username;
        options.HttpClient = _http.get();
        player.server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
        if (signIn) {
            EXPECT_TRUE(PumpUntil([&player] {
                return player.server->Authenticator().IsAuthenticatedWith<GameSparksDeviceAuthentication>();
            }));
        }
        StartManagers(player);
        return player;
    }
    // The player's managers, built again on their stored state (the visiting manager's first
    // check comes a frame later).
    void StartManagers(Player& player) {
        if (player.visiting) player.visiting->Serialize();
        StopManagers(player);
        const StorageDictionary own = StorageController::GameRoot().GetStorageDict(player.name);
        player.friends = std::make_unique<FriendsManager>(own.GetStorageDict("FriendsManager"), State(),
                                                           player.server->Friends(), player.server->Authenticator(),
                                                           *_friendsProperties);
        player.likes = std::make_unique<LikeRegistrar>(own.GetStorageDict("LikeRegistrar"), player.server->Likes(),
                                                        *player.friends);
        player.runner = std::make_unique<RoutineRunner>("VisitingTestRunner-" + player.name);
        player.visiting = std::make_unique<IslandVisitingManager>(
            own.GetStorageDict("OtherIslandsData"), player.server->Authenticator(), player.server->IslandVisiting(),
            State(), *player.likes, *player.runner, player.Root());
        player.visiting->PullCompleteEvent.Add([&player](const std::string&) { ++player.pullEvents; });
    }
    Player& P(const std::string& name) { return _players.at(name); }

    // Pulls the other player's islands; whether it succeeded.
    bool Pull(Player& player, const std::string& userId) {
        std::optional<bool> result;
        player.visiting->PullIslandsData(userId, [&result] { result = true; }, [&result] { result = false; });
        EXPECT_TRUE(PumpUntil([&result] { return result.has_value(); }));
        return result.value_or(false);
    }
    // Moves the trusted clock and real time by whole seconds in one frame.
    void Advance(double seconds) { Harness().Step(1, static_cast<float>(seconds)); }

    std::unique_ptr<devserver::BackendServer> _backend;
    std::unique_ptr<engine::HttpClient> _http;
    std::unique_ptr<Settings> _settings;
    CombinedPropertiesDictionary _propertiesText{ConfigurationText{"friends.giftCurrencies=Gold,5\n"},
                                                 PropertiesDictionary(Parser::ParsePropertyFileFormat(""))};
    std::unique_ptr<FriendsManagerProperties> _friendsProperties;
    std::map<std::string, Player> _players;
};

}  // namespace kor::testing
