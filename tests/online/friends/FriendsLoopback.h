// A fixture for the friends feature against the game's backend server on loopback (in-process, port
// 0): players are installations whose games sign in by device at start, each with a game state and,
// when asked, its friends manager and likes on its own part of the save tree. The trusted clock
// moves only with the harness's frames; real time bounds a wait only to end a hang.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "device/Settings.h"
#include "devserver/backend/BackendServer.h"
#include "economy/state/GameStateTestSupport.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Parser.h"
#include "online/FriendsManagerProperties.h"
#include "online/GameSparksServer.h"
#include "online/auth/GameSparksDeviceAuthentication.h"
#include "online/backend/HttpBackendClient.h"
#include "online/friends/FriendsManager.h"
#include "online/friends/LikeRegistrar.h"

namespace kor::testing {

class FriendsLoopback : public GameStateTest {
protected:
    static constexpr const char* Key = "testkey00001";
    static constexpr const char* Secret = "testsecret0000000000000000000001";

    struct Player {
        std::unique_ptr<GameSparksServer> server;
        std::unique_ptr<FriendsManager> friends;
        std::unique_ptr<LikeRegistrar> likes;
        // Every list the friend list event carried (none: a failed refresh), and the gift events.
        std::vector<const FriendList*> listEvents;
        std::vector<const FriendList*> suggestionEvents;
        int giftEvents = 0;

        GameSparksAuthentication& Authentication() { return server->Authenticator().CurrentAuthentication(); }
    };

    void SetUp() override {
        GameStateTest::SetUp();
        devserver::BackendServerOptions options;
        options.apiKey = Key;
        options.apiSecret = Secret;
        _backend = std::make_unique<devserver::BackendServer>(options);
        ASSERT_GT(_backend->Start(0), 0);
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        _settings->ToggleAuthenticationAllowed(true);
        _properties = std::make_unique<FriendsManagerProperties>(_propertiesText, "friends");
        StartGameState();
    }
    void TearDown() override {
        for (auto& [name, player] : _players) {
            player.likes.reset();
            player.friends.reset();
            player.server.reset();
        }
        _players.clear();
        _settings.reset();
        _backend->Stop();
        GameStateTest::TearDown();
    }

    // The installation's game, signed in by device; its friends manager on the save tree's
    // "<name>/FriendsManager" and its likes on "<name>/LikeRegistrar".
    Player& StartPlayer(const std::string& name, bool withManagers = true) {
        Player& player = _players[name];
        player.likes.reset();
        player.friends.reset();
        player.server.reset();
        HttpBackendClientOptions client;
        client.Host = _backend->Url();
        client.PollWait = std::chrono::milliseconds(200);
        client.RetryDelay = std::chrono::milliseconds(50);
        GameSparksServer::Options options;
        options.Client = std::make_unique<HttpBackendClient>(client);
        options.Platform = std::make_unique<KorGameSparksPlatform>("device-" + name, Key, Secret);
        options.SignIn = true;
        options.SocialType = AuthenticationType::Username;
        player.server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
        EXPECT_TRUE(PumpUntil([&player] {
            return player.server->Authenticator().IsAuthenticatedWith<GameSparksDeviceAuthentication>();
        }));
        if (withManagers) StartManagers(name);
        return player;
    }
    // The friends manager and likes of the player's game, built again on their stored state.
    void StartManagers(const std::string& name) {
        Player& player = _players[name];
        if (player.friends) player.friends->Serialize();
        if (player.likes) player.likes->Serialize();
        player.likes.reset();
        player.friends.reset();
        const StorageDictionary root = StorageController::GameRoot().GetStorageDict(name);
        player.friends = std::make_unique<FriendsManager>(root.GetStorageDict("FriendsManager"), State(),
                                                           player.server->Friends(), player.server->Authenticator(),
                                                           *_properties);
        player.friends->FriendListChangedEvent.Add([&player](const FriendList* list) { player.listEvents.push_back(list); });
        player.friends->FriendSuggestionsChangedEvent.Add(
            [&player](const FriendList* list) { player.suggestionEvents.push_back(list); });
        player.friends->GiftsChangedEvent.Add([&player] { ++player.giftEvents; });
        player.likes = std::make_unique<LikeRegistrar>(root.GetStorageDict("LikeRegistrar"), player.server->Likes(),
                                                        *player.friends);
    }
    Player& P(const std::string& name) { return _players.at(name); }
    std::string FriendCodeOf(const std::string& name) {
        Player& player = P(name);
        std::string code;
        EXPECT_TRUE(PumpUntil([&] {
            code = player.Authentication().FriendCode();
            return !code.empty() && code != "unknown";
        }));
        return code;
    }
    // Makes the two players friends: the first asks, the second accepts.
    void BefriendPlayers(const std::string& a, const std::string& b) {
        bool done = false;
        P(a).friends->SendFriendRequest(FriendCodeOf(b), "friend_request_sent_friendcode",
                                        [&done](const FriendData&) { done = true; }, [&done] { done = true; });
        ASSERT_TRUE(PumpUntil([&done] { return done; }));
        done = false;
        P(b).friends->SendFriendRequest(FriendCodeOf(a), "friend_request_accepted",
                                        [&done](const FriendData&) { done = true; }, [&done] { done = true; });
        ASSERT_TRUE(PumpUntil([&done] { return done; }));
    }
    // Moves the trusted clock by whole seconds in one frame.
    void Advance(double seconds) { Harness().Step(1, static_cast<float>(seconds)); }

    std::unique_ptr<devserver::BackendServer> _backend;
    std::unique_ptr<Settings> _settings;
    CombinedPropertiesDictionary _propertiesText{ConfigurationText{"friends.giftCurrencies=Gold,5\n"},
                                                 PropertiesDictionary(Parser::ParsePropertyFileFormat(""))};
    std::unique_ptr<FriendsManagerProperties> _properties;
    std::map<std::string, Player> _players;
};

}  // namespace kor::testing
