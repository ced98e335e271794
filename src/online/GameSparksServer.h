// Owner of everything the game has of the backend service: the backend client and the game's
// platform adapter for it, a routine runner of its own that pumps the client's callbacks onto the
// main thread once a frame, the Game Center stand-in, the authenticator and the backend user, and
// (only when asked for, see Options) the authentication controller. Created once per process with
// the model's server services and released with them.
//
// By default nothing starts the backend sign-in: the client is created and initialised, the
// authenticator stays on the no-authentication object and the server holds no authentication
// controller, so every backend feature stays signed out. With Options::SignIn the controller is
// created and a sign-in runs at start (SyncWithServer) and whenever the backend comes back or ends
// the session.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Routine.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "online/auth/GameSparksAuthenticationController.h"
#include "online/auth/GameSparksAuthenticator.h"
#include "online/backend/GameCenterService.h"
#include "online/backend/GameSparksUser.h"
#include "online/backend/IBackendClient.h"
#include "online/backend/KorGameSparksInstance.h"
#include "online/backend/KorGameSparksPlatform.h"
#include "online/cloud/CloudStorage.h"
#include "online/leaderboards/GameSparksLeaderboards.h"
#include "online/friends/GameSparksFriends.h"
#include "online/friends/GameSparksLikes.h"
#include "online/visiting/GameSparksIslandVisiting.h"

namespace kor {

class Settings;

using ShutdownEventHandler = Callback<void()>;

class GameSparksServer {
public:
    static constexpr std::string_view RoutineRunnerName = "GameSparksRoutineRunner";
    static constexpr double SyncTimeoutSeconds = 10.0;
    // The game's setting that creates the authentication controller (off unless set).
    static constexpr std::string_view SignInSetting = "Backend.SignIn";

    struct Options {
        // The backend client; none: no backend in this run (unavailable, every request NoConnection).
        std::unique_ptr<IBackendClient> Client;
        // The platform adapter; none: one reading the device, the settings and the installation.
        std::unique_ptr<KorGameSparksPlatform> Platform;
        // Creates the authentication controller and starts SyncWithServer.
        bool SignIn = false;
        // Carries the cloud save's uploads and downloads (not owned; outlives the server). None:
        // every transfer fails.
        engine::HttpClient* HttpClient = nullptr;
        // The sign-in that the controller's social sign-in stands for (see the controller).
        AuthenticationType SocialType = AuthenticationType::GooglePlayGames;
    };

    // The device's settings (not owned; they outlive the server).
    explicit GameSparksServer(Settings& settings);
    GameSparksServer(Settings& settings, Options options);
    ~GameSparksServer();
    GameSparksServer(const GameSparksServer&) = delete;
    GameSparksServer& operator=(const GameSparksServer&) = delete;

    KorGameSparksPlatform& GameSparksPlatform() { return *_platform; }
    KorGameSparksInstance& GameSparksInstance() { return *_instance; }
    GameCenterService& GameCenter() { return *_gameCenterService; }
    GameSparksAuthenticator& Authenticator() { return *_authenticator; }
    const GameSparksAuthenticator& Authenticator() const { return *_authenticator; }
    GameSparksUser& User() { return *_user; }
    kor::CloudStorage& CloudStorage() { return *_cloudStorage; }
    GameSparksLeaderboards& Leaderboards() { return *_leaderboards; }
    GameSparksFriends& Friends() { return *_friends; }
    GameSparksLikes& Likes() { return *_likes; }
    GameSparksIslandVisiting& IslandVisiting() { return *_islandVisiting; }
    // None unless the sign-in was asked for.
    GameSparksAuthenticationController* AuthenticationController() const { return _authenticationController.get(); }

    // The start-up wait: asks the controller to sign in and waits until it answers or
    // SyncTimeoutSeconds of unscaled time have passed; then the server counts as synced, and a return
    // of the backend signs in again.
    engine::Routine SyncWithServer();
    bool HasSynced() const { return _hasSynced; }

    // Shuts the client down; the runner (and with it the pump) ends when the client reports its
    // shutdown. Fires ShutdownEvent. Calling it again does nothing.
    void Release();
    bool IsReleased() const { return _released; }
    // On every save, before the file is written: stamps the cloud storage root.
    void Serialize();

    Event<void()> ShutdownEvent;

private:
    // Once a frame for as long as the runner lives: the client's queued callbacks.
    engine::Routine UpdateRoutine();
    void OnGameSparksAvailable(bool available);
    void OnSessionTerminatedMessageReceived(const GSData& message);

    std::unique_ptr<RoutineRunner> _routineRunner;
    std::unique_ptr<GameCenterService> _gameCenterService;
    std::unique_ptr<KorGameSparksPlatform> _platform;
    std::unique_ptr<KorGameSparksInstance> _instance;
    std::unique_ptr<GameSparksAuthenticator> _authenticator;
    std::unique_ptr<GameSparksUser> _user;
    std::unique_ptr<GameSparksLeaderboards> _leaderboards;
    std::unique_ptr<GameSparksAuthenticationController> _authenticationController;
    std::unique_ptr<kor::CloudStorage> _cloudStorage;
    std::unique_ptr<GameSparksFriends> _friends;
    std::unique_ptr<GameSparksLikes> _likes;
    std::unique_ptr<GameSparksIslandVisiting> _islandVisiting;
    bool _hasSynced = false;
    bool _authenticationAnswered = false;
    bool _released = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
