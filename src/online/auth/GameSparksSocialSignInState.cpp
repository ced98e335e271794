#include "online/auth/GameSparksSocialSignInState.h"

#include "device/Settings.h"
#include "online/GameSparksServer.h"

namespace kor {

GameSparksSocialSignInState::GameSparksSocialSignInState(GameSparksServer& server, const Settings& settings)
    : _server(&server), _settings(&settings) {
    _server->Authenticator().AuthenticationChangedEvent.Add(
        AuthenticationChangedEventHandler::Bind(this, &GameSparksSocialSignInState::OnAuthenticationChanged));
    _server->GameSparksInstance().GameSparksAvailable.Add(
        Callback<void(bool)>::Bind(this, &GameSparksSocialSignInState::OnGameSparksAvailable));
    _server->ShutdownEvent.Add(ShutdownEventHandler::Bind(this, &GameSparksSocialSignInState::StopFollowingServer));
}

GameSparksSocialSignInState::~GameSparksSocialSignInState() { StopFollowingServer(); }

// Serves both the shutdown event and the destructor. The first call clears _server, so the second
// returns at once and does not touch a server that has shut down.
void GameSparksSocialSignInState::StopFollowingServer() {
    if (_server == nullptr) return;
    _server->ShutdownEvent.Remove(ShutdownEventHandler::Bind(this, &GameSparksSocialSignInState::StopFollowingServer));
    _server->Authenticator().AuthenticationChangedEvent.Remove(
        AuthenticationChangedEventHandler::Bind(this, &GameSparksSocialSignInState::OnAuthenticationChanged));
    _server->GameSparksInstance().GameSparksAvailable.Remove(
        Callback<void(bool)>::Bind(this, &GameSparksSocialSignInState::OnGameSparksAvailable));
    // Cleared last, because the removals above still go through it.
    _server = nullptr;
}

bool GameSparksSocialSignInState::IsSignedIn() const {
    return _server != nullptr && _server->Authenticator().CurrentAuthentication().IsAuthenticated();
}

bool GameSparksSocialSignInState::HasConnectionFailure() const {
    // With no server nobody can be signed in, so the permission alone decides: allowed means a
    // failure, not allowed means none.
    if (_server == nullptr) return _settings->AuthenticationAllowed();
    // A controller's own answer takes precedence; the line after it applies the same test directly
    // when there is none.
    if (const GameSparksAuthenticationController* controller = _server->AuthenticationController())
        return controller->HasConnectionFailure();
    return _settings->AuthenticationAllowed() && !_server->Authenticator().CurrentAuthentication().IsAuthenticated();
}

std::string GameSparksSocialSignInState::DisplayName() const {
    if (_server == nullptr) return std::string();
    return _server->Authenticator().CurrentAuthentication().DisplayName();
}

void GameSparksSocialSignInState::OnAuthenticationChanged(GameSparksAuthentication& /*newAuthentication*/,
                                                          GameSparksAuthentication& /*previous*/) {
    _changed.Invoke();
}

void GameSparksSocialSignInState::OnGameSparksAvailable(bool /*available*/) { _changed.Invoke(); }

}  // namespace kor
