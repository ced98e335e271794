// The settings popup's and the visiting display's view of the backend sign-in: whether the current
// authentication is signed in, the authentication controller's connection failure (without a
// controller, as this build has: sign-in allowed but nobody signed in), the current authentication's
// display name, and one change event for the authenticator's switches and the backend client's
// availability.
#pragma once

#include "foundation/messaging/Event.h"
#include "presentation/popups/ISocialSignInState.h"

namespace kor {

class GameSparksAuthentication;
class GameSparksServer;
class Settings;

class GameSparksSocialSignInState final : public ISocialSignInState {
public:
    // Neither is owned; both outlive this object.
    GameSparksSocialSignInState(GameSparksServer& server, const Settings& settings);
    ~GameSparksSocialSignInState() override;
    GameSparksSocialSignInState(const GameSparksSocialSignInState&) = delete;
    GameSparksSocialSignInState& operator=(const GameSparksSocialSignInState&) = delete;

    bool IsSignedIn() const override;
    bool HasConnectionFailure() const override;
    std::string DisplayName() const override;
    void AddChangedHandler(Callback<void()> handler) override { _changed.Add(std::move(handler)); }
    void RemoveChangedHandler(const Callback<void()>& handler) override { _changed.Remove(handler); }

private:
    void OnAuthenticationChanged(GameSparksAuthentication& newAuthentication, GameSparksAuthentication& previous);
    void OnGameSparksAvailable(bool available);
    // The backend has shut down: nothing of it may be used again, and nobody is signed in.
    void StopFollowingServer();

    GameSparksServer* _server;     // not owned; none once it has shut down
    const Settings* _settings;     // not owned
    Event<void()> _changed;
};

}  // namespace kor
