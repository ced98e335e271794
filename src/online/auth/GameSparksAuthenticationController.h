// The policy of the game's automatic backend sign-in: from the player's two permissions (sign-in
// allowed, social sign-in allowed) it derives which authentication the game should be in, and
// AutoAuthenticate brings the authenticator there: it signs out, signs in with the device, with the
// stored user-name account or with Game Center, and turns both permissions off when the service
// rejects the stored account. It follows the settings for as long as it exists.
//
// The backend server creates it only when the setting "Backend.SignIn" is on (off by default:
// then nothing signs in on its own).
#pragma once

#include <functional>
#include <memory>

#include "foundation/messaging/Callback.h"
#include "online/backend/GSError.h"

namespace kor {

class GameCenterService;
class GameSparksAuthentication;
class GameSparksAuthenticator;
class GameSparksException;
class GameSparksUser;
class Settings;

enum class AuthenticationType { None = 0, Device = 1, Username = 2, GooglePlayGames = 3, GameCenter = 4 };

class GameSparksAuthenticationController {
public:
    using ErrorHandler = std::function<void(GSError error)>;
    using Action = std::function<void()>;

    // None is owned; all outlive the controller. `socialType` is the sign-in that social sign-in
    // stands for: Google Play Games where the platform has it; where it has not (the desktop), the
    // stored user-name account, so that the login and register popups' sign-ins are what the
    // switch turns on.
    GameSparksAuthenticationController(Settings& settings, GameSparksAuthenticator& authenticator,
                                       GameCenterService& gameCenter, GameSparksUser& user,
                                       AuthenticationType socialType = AuthenticationType::GooglePlayGames);
    ~GameSparksAuthenticationController();
    GameSparksAuthenticationController(const GameSparksAuthenticationController&) = delete;
    GameSparksAuthenticationController& operator=(const GameSparksAuthenticationController&) = delete;

    // Sign-in is allowed but the current authentication is not signed in.
    bool HasConnectionFailure() const;
    // The current authentication already matches the wanted type.
    bool IsAutoAuthenticated() const;
    AuthenticationType AutoAuthenticationType() const { return _type; }
    AuthenticationType SocialAuthenticationType() const { return _socialType; }

    // Brings the authenticator into the wanted state; either handler may be absent. The Google Play
    // step is not part of this build: with that type neither handler runs.
    void AutoAuthenticate(Action onSuccess, ErrorHandler onError);
    void ToggleSocialAuthenticationAllowed(bool on, Action onSuccess, ErrorHandler onError);
    // False for a no-authentication or device authentication, true for any other and for none.
    static bool IsSocialAuthentication(const GameSparksAuthentication* authentication);

    // Not allowed: None; allowed with social sign-in: the social type; allowed without: Device.
    void DetermineAuthenticationType(bool allowed, bool social);
    void OnSettingsChanged();

private:
    void AuthenticateWithDevice(const Action& onSuccess, const ErrorHandler& handler);
    void AuthenticateWithUsername(const Action& onSuccess, const ErrorHandler& handler);
    void AuthenticateWithGameCenter(const Action& onSuccess, const ErrorHandler& handler);
    // Logs the exception (unless a user or environment error), then hands its error on.
    static void AuthenticationError(const GameSparksException& exception, const ErrorHandler& handler);
    void OnAutoAuthenticateError(GSError error);
    void FollowSettings();
    void StopFollowingSettings();

    Settings* _settings;                        // not owned
    GameSparksAuthenticator* _authenticator;    // not owned
    GameCenterService* _gameCenter;             // not owned
    GameSparksUser* _user;                      // not owned
    AuthenticationType _type = AuthenticationType::None;
    AuthenticationType _socialType;
    // Answers still due hold it weakly and do nothing once the controller is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
