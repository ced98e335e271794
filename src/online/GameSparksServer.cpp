/*
 * Builds the backend services in dependency order around one client instance, then starts a
 * routine that updates the platform each frame. When sign-in is enabled, a second routine makes
 * the first attempt and sets the synced flag, which gates the retries made when the backend
 * becomes available. A terminated session signs in again without consulting that flag. Release
 * runs once, whether called directly or by the destructor.
 */
#include "online/GameSparksServer.h"

#include <string>

#include "engine/core/Time.h"

namespace kor {

GameSparksServer::GameSparksServer(Settings& settings) : GameSparksServer(settings, Options{}) {}

GameSparksServer::GameSparksServer(Settings& settings, Options options)
    : _routineRunner(std::make_unique<RoutineRunner>(std::string(RoutineRunnerName))) {
    // The order matters: each service takes references to objects made above it, so moving one up
    // would dereference a null pointer.
    _platform = options.Platform ? std::move(options.Platform) : std::make_unique<KorGameSparksPlatform>();
    _gameCenterService = std::make_unique<GameCenterService>(_platform->DeviceId());
    _instance = std::make_unique<KorGameSparksInstance>(std::move(options.Client));
    _instance->Initialize(*_platform);
    _authenticator = std::make_unique<GameSparksAuthenticator>(*_instance, settings);
    _user = std::make_unique<GameSparksUser>(*_instance, *_authenticator);
    _leaderboards = std::make_unique<GameSparksLeaderboards>(*_instance, *_authenticator);
    _cloudStorage = std::make_unique<kor::CloudStorage>(*_instance, *_platform, *_authenticator, *_user, *_routineRunner,
                                                        options.HttpClient);
    _friends = std::make_unique<GameSparksFriends>(*_instance);
    _likes = std::make_unique<GameSparksLikes>(*_instance);
    _islandVisiting = std::make_unique<GameSparksIslandVisiting>(*_instance, *_routineRunner, options.HttpClient);
    if (options.SignIn) {
        _authenticationController =
            std::make_unique<GameSparksAuthenticationController>(settings, *_authenticator, *_gameCenterService, *_user,
                                                                 options.SocialType);
    }
    _instance->GameSparksAvailable.Add([this](bool available) { OnGameSparksAvailable(available); });
    _instance->SessionTerminatedMessageReceived.Add(
        [this](const GSData& message) { OnSessionTerminatedMessageReceived(message); });
    _routineRunner->StartCoroutine(UpdateRoutine());
    if (_authenticationController) _routineRunner->StartCoroutine(SyncWithServer());
}

GameSparksServer::~GameSparksServer() {
    *_alive = false;
    Release();
}

engine::Routine GameSparksServer::UpdateRoutine() {
    for (;;) {
        _platform->UpdateFromMainThread();
        co_yield engine::NextFrame();
    }
}

engine::Routine GameSparksServer::SyncWithServer() {
    const double limit = engine::Time::UnscaledTime() + SyncTimeoutSeconds;
    // Cleared before the request, because an answer arriving during the call would otherwise be
    // erased and the wait would run to its limit.
    _authenticationAnswered = false;
    if (_authenticationController) {
        // The server holds the shared pointer, so this weak one expires with it and a late answer
        // leaves the destroyed object untouched.
        std::weak_ptr<bool> alive = _alive;
        auto answered = [this, alive] {
            if (!alive.expired()) _authenticationAnswered = true;
        };
        _authenticationController->AutoAuthenticate(answered, [answered](GSError) { answered(); });
    }
    while (!_authenticationAnswered && engine::Time::UnscaledTime() < limit) co_yield engine::NextFrame();
    // Also reached on timeout: a wait begun at 3.0 gives up at 13.0, and later availability can
    // still trigger a sign-in.
    _hasSynced = true;
}

void GameSparksServer::OnGameSparksAvailable(bool available) {
    // Until the start-up wait ends, its own attempt is the one that counts, so availability starts
    // no second one.
    if (!_hasSynced || !available || !_authenticationController) return;
    _authenticationController->AutoAuthenticate(nullptr, nullptr);
}

void GameSparksServer::OnSessionTerminatedMessageReceived(const GSData& /*message*/) {
    if (_authenticationController) _authenticationController->AutoAuthenticate(nullptr, nullptr);
}

void GameSparksServer::Serialize() {
    if (!_released) _cloudStorage->Serialize();
}

void GameSparksServer::Release() {
    if (_released) return;
    // Set first, so a ShutdownEvent handler that calls Release again returns at once.
    _released = true;
    _cloudStorage->Release();
    _friends->Release();
    _islandVisiting->Release();
    RoutineRunner* runner = _routineRunner.get();
    _instance->Release([runner] { runner->Release(); });
    ShutdownEvent.Invoke();
}

}  // namespace kor
