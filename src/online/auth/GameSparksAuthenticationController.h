// The policy of the game's automatic backend sign-in: from the player's two permissions (sign-in
// allowed, social sign-in allowed) it derives which authentication the game should be in, and
// reports a connection failure while sign-in is allowed but nobody is signed in. It follows the
// settings for as long as it exists.
//
// Only the decision and the failure report are here: the automatic sign-in itself is not part of
// this build, and the backend server holds no controller (nothing signs in on its own).
#pragma once

#include "foundation/messaging/Callback.h"

namespace kor {

class GameSparksAuthenticator;
class Settings;

enum class AuthenticationType { None = 0, Device = 1, Username = 2, GooglePlayGames = 3, GameCenter = 4 };

class GameSparksAuthenticationController {
public:
    // Neither is owned; both outlive the controller.
    GameSparksAuthenticationController(Settings& settings, GameSparksAuthenticator& authenticator);
    ~GameSparksAuthenticationController();
    GameSparksAuthenticationController(const GameSparksAuthenticationController&) = delete;
    GameSparksAuthenticationController& operator=(const GameSparksAuthenticationController&) = delete;

    // Sign-in is allowed but the current authentication is not signed in.
    bool HasConnectionFailure() const;
    AuthenticationType AutoAuthenticationType() const { return _type; }

    // Not allowed: None; allowed with social sign-in: GooglePlayGames; allowed without: Device.
    void DetermineAuthenticationType(bool allowed, bool social);
    void OnSettingsChanged();

private:
    Settings* _settings;                        // not owned
    GameSparksAuthenticator* _authenticator;    // not owned
    AuthenticationType _type = AuthenticationType::None;
};

}  // namespace kor
