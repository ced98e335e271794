// Owner of everything the game has of the backend service: the backend client and the game's
// platform adapter for it, a routine runner of its own that pumps the client's callbacks onto the
// main thread once a frame, and the authenticator. Created once per process with the model's server
// services and released with them.
//
// Nothing in this build starts the backend sign-in: the client is created and initialised, the
// authenticator stays on the no-authentication object, and the server holds no authentication
// controller, so every backend feature stays signed out.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "online/auth/GameSparksAuthenticationController.h"
#include "online/auth/GameSparksAuthenticator.h"
#include "online/backend/KorGameSparksInstance.h"
#include "online/backend/KorGameSparksPlatform.h"

namespace kor {

class Settings;

using ShutdownEventHandler = Callback<void()>;

class GameSparksServer {
public:
    static constexpr std::string_view RoutineRunnerName = "GameSparksRoutineRunner";
    static constexpr double SyncTimeoutSeconds = 10.0;

    // The device's settings (not owned; they outlive the server).
    explicit GameSparksServer(Settings& settings);
    ~GameSparksServer();
    GameSparksServer(const GameSparksServer&) = delete;
    GameSparksServer& operator=(const GameSparksServer&) = delete;

    KorGameSparksPlatform& GameSparksPlatform() { return *_platform; }
    KorGameSparksInstance& GameSparksInstance() { return *_instance; }
    GameSparksAuthenticator& Authenticator() { return *_authenticator; }
    const GameSparksAuthenticator& Authenticator() const { return *_authenticator; }
    // None in this build: nothing signs the player in on its own.
    GameSparksAuthenticationController* AuthenticationController() const { return _authenticationController; }

    // Shuts the client down; the runner (and with it the pump) ends when the client reports its
    // shutdown. Fires ShutdownEvent. Calling it again does nothing.
    void Release();
    bool IsReleased() const { return _released; }

    Event<void()> ShutdownEvent;

private:
    // Once a frame for as long as the runner lives: the client's queued callbacks.
    engine::Routine UpdateRoutine();

    std::unique_ptr<RoutineRunner> _routineRunner;
    std::unique_ptr<KorGameSparksPlatform> _platform;
    std::unique_ptr<KorGameSparksInstance> _instance;
    std::unique_ptr<GameSparksAuthenticator> _authenticator;
    GameSparksAuthenticationController* _authenticationController = nullptr;  // none in this build
    bool _released = false;
};

}  // namespace kor
