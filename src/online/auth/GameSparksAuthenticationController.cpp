/*
 * Turns the two sign-in permissions in the settings into a wanted authentication type and moves
 * the authenticator to it on request. A settings change only recomputes _type; AutoAuthenticate
 * then returns early if the current authentication already matches, or branches on _type to a
 * logout or a sign-in step. Errors from these steps pass through one wrapped handler, so the
 * controller can withdraw the permissions before the caller hears of the failure.
 * ToggleSocialAuthenticationAllowed tries the new type first and writes the setting once the
 * outcome is known.
 */
#include "online/auth/GameSparksAuthenticationController.h"

#include "device/Settings.h"
#include "online/auth/GameSparksAuthenticator.h"
#include "online/auth/GameSparksDeviceAuthentication.h"
#include "online/auth/GameSparksGameCenterAuthentication.h"
#include "online/auth/GameSparksGooglePlayAuthentication.h"
#include "online/auth/GameSparksNoAuthentication.h"
#include "online/auth/GameSparksUsernameAuthentication.h"
#include "online/backend/GameCenterService.h"
#include "online/backend/GameSparksUser.h"
#include "online/backend/GameSparksUtils.h"

namespace kor {

GameSparksAuthenticationController::GameSparksAuthenticationController(Settings& settings,
                                                                       GameSparksAuthenticator& authenticator,
                                                                       GameCenterService& gameCenter, GameSparksUser& user,
                                                                       AuthenticationType socialType)
    : _settings(&settings), _authenticator(&authenticator), _gameCenter(&gameCenter), _user(&user), _socialType(socialType) {
    FollowSettings();
    // The event only reports later changes, so the first type is derived here. This starts no
    // sign-in; that takes a call to AutoAuthenticate.
    OnSettingsChanged();
}

GameSparksAuthenticationController::~GameSparksAuthenticationController() {
    *_alive = false;
    // The settings outlive the controller, so a callback left behind would call into a destroyed
    // object at the next change.
    StopFollowingSettings();
}

void GameSparksAuthenticationController::FollowSettings() {
    _settings->SettingChangedEvent.Add(Callback<void()>::Bind(this, &GameSparksAuthenticationController::OnSettingsChanged));
}

void GameSparksAuthenticationController::StopFollowingSettings() {
    // The callback is bound afresh, so object and method must stay the same as in FollowSettings
    // for the removal to find it.
    _settings->SettingChangedEvent.Remove(
        Callback<void()>::Bind(this, &GameSparksAuthenticationController::OnSettingsChanged));
}

bool GameSparksAuthenticationController::HasConnectionFailure() const {
    // Compares permission with present state only, so it is also true before a sign-in was tried
    // or while the first one is under way.
    return _settings->AuthenticationAllowed() && !_authenticator->CurrentAuthentication().IsAuthenticated();
}

bool GameSparksAuthenticationController::IsAutoAuthenticated() const {
    switch (_type) {
        case AuthenticationType::None:
            // Matched by class alone. The other types go through IsAuthenticatedWith, which also
            // demands a completed sign-in, so an object of the right class that is not signed in
            // does not count.
            return dynamic_cast<const GameSparksNoAuthentication*>(&_authenticator->CurrentAuthentication()) != nullptr;
        case AuthenticationType::Device: return _authenticator->IsAuthenticatedWith<GameSparksDeviceAuthentication>();
        case AuthenticationType::Username: return _authenticator->IsAuthenticatedWith<GameSparksUsernameAuthentication>();
        case AuthenticationType::GooglePlayGames:
            return _authenticator->IsAuthenticatedWith<GameSparksGooglePlayAuthentication>();
        case AuthenticationType::GameCenter: return _authenticator->IsAuthenticatedWith<GameSparksGameCenterAuthentication>();
    }
    return false;
}

bool GameSparksAuthenticationController::IsSocialAuthentication(const GameSparksAuthentication* authentication) {
    // Works by exclusion: a further authentication class counts as social unless it is added here.
    // A null pointer stays null through both casts, so it passes both tests.
    return dynamic_cast<const GameSparksNoAuthentication*>(authentication) == nullptr &&
           dynamic_cast<const GameSparksDeviceAuthentication*>(authentication) == nullptr;
}

void GameSparksAuthenticationController::DetermineAuthenticationType(bool allowed, bool social) {
    // The general permission outranks the social one: (false, true) gives None. With _socialType
    // Username, (true, true) gives Username and (true, false) gives Device.
    if (!allowed) {
        _type = AuthenticationType::None;
    } else {
        _type = social ? _socialType : AuthenticationType::Device;
    }
}

void GameSparksAuthenticationController::OnSettingsChanged() {
    DetermineAuthenticationType(_settings->AuthenticationAllowed(), _settings->SocialAuthenticationAllowed());
}

void GameSparksAuthenticationController::AutoAuthenticate(Action onSuccess, ErrorHandler onError) {
    // Success is reported before this call returns, and nothing is sent.
    if (IsAutoAuthenticated()) {
        if (onSuccess) onSuccess();
        return;
    }
    // Held weakly so that a waiting reply does not prolong _alive, which goes away with the
    // controller. After that the policy step is skipped, but onError still runs.
    std::weak_ptr<bool> alive = _alive;
    ErrorHandler handler = [this, alive, onError](GSError error) {
        // Runs before onError, so the caller's handler already sees the withdrawn permissions and
        // the new _type.
        if (!alive.expired()) OnAutoAuthenticateError(error);
        if (onError) onError(error);
    };
    switch (_type) {
        case AuthenticationType::None:
            _authenticator->Logout(onSuccess, [handler](const GameSparksException& exception) {
                AuthenticationError(exception, handler);
            });
            break;
        case AuthenticationType::Device: AuthenticateWithDevice(onSuccess, handler); break;
        case AuthenticationType::Username: AuthenticateWithUsername(onSuccess, handler); break;
        // The Google Play sign-in step has nothing to sign in with on this platform.
        case AuthenticationType::GooglePlayGames: break;
        case AuthenticationType::GameCenter: AuthenticateWithGameCenter(onSuccess, handler); break;
    }
}

void GameSparksAuthenticationController::AuthenticationError(const GameSparksException& exception,
                                                             const ErrorHandler& handler) {
    // Being static, this needs no controller, so replies that capture only the handler can use it
    // at any time.
    GameSparksUtils::LogGameSparksError(exception);
    if (handler) handler(exception.Error());
}

void GameSparksAuthenticationController::AuthenticateWithDevice(const Action& onSuccess, const ErrorHandler& handler) {
    _authenticator->AuthenticateDevice(
        [onSuccess](GameSparksAuthentication&) {
            if (onSuccess) onSuccess();
        },
        [handler](const GameSparksException& exception) { AuthenticationError(exception, handler); });
}

void GameSparksAuthenticationController::AuthenticateWithUsername(const Action& onSuccess, const ErrorHandler& handler) {
    // Read once and copied into signIn, so waiting for the unlink cannot change which credentials
    // are sent.
    const GameSparksUtils::StoredAccount account = GameSparksUtils::LoadAccountFromStorage();
    auto signIn = [this, account, onSuccess, handler] {
        _authenticator->AuthenticateUserName(
            account.Username, account.Password,
            [onSuccess](GameSparksAuthentication&) {
                if (onSuccess) onSuccess();
            },
            [handler](const GameSparksException& exception) { AuthenticationError(exception, handler); });
    };
    // A signed-in device account is unlinked first, and the sign-in starts only when that
    // succeeded; a failed unlink goes to the handler and ends the attempt. From any other state
    // the sign-in starts at once.
    if (_authenticator->IsAuthenticatedWith<GameSparksDeviceAuthentication>()) {
        std::weak_ptr<bool> alive = _alive;
        _user->UnlinkPlayer(
            [alive, signIn] {
                // signIn reaches _authenticator through the controller, so it may run only while
                // the controller exists.
                if (!alive.expired()) signIn();
            },
            [handler](const GameSparksException& exception) { AuthenticationError(exception, handler); });
        return;
    }
    signIn();
}

void GameSparksAuthenticationController::AuthenticateWithGameCenter(const Action& onSuccess, const ErrorHandler& handler) {
    std::weak_ptr<bool> alive = _alive;
    // The steps run in sequence: fetch the signature, unlink a signed-in device account, then sign
    // in with the values captured from the first reply.
    _gameCenter->GetSignatureVerification(
        [this, alive, onSuccess, handler](const std::string& publicKeyUrl, const std::string& signature,
                                          const std::string& salt, std::uint64_t timestamp) {
            if (alive.expired()) return;
            auto signIn = [this, onSuccess, handler, publicKeyUrl, signature, salt, timestamp] {
                _authenticator->AuthenticateGameCenter(
                    "abc", _gameCenter->GetPlayerId(), publicKeyUrl, signature, salt, static_cast<std::int64_t>(timestamp),
                    [onSuccess](GameSparksAuthentication&) {
                        if (onSuccess) onSuccess();
                    },
                    [handler](const GameSparksException& exception) { AuthenticationError(exception, handler); });
            };
            if (_authenticator->IsAuthenticatedWith<GameSparksDeviceAuthentication>()) {
                _user->UnlinkPlayer(signIn, [handler](const GameSparksException& exception) {
                    AuthenticationError(exception, handler);
                });
                return;
            }
            signIn();
        },
        [handler](const std::string&) {
            // The service's text is dropped. Other is not InvalidUserDetails, so
            // OnAutoAuthenticateError leaves the permissions as they are.
            if (handler) handler(GSError::Other);
        });
}

void GameSparksAuthenticationController::ToggleSocialAuthenticationAllowed(bool on, Action onSuccess, ErrorHandler onError) {
    // Set by hand because AutoAuthenticate works from _type while the setting still holds its old
    // value; the setting follows in the callbacks below.
    _type = on ? _socialType : AuthenticationType::Device;
    std::weak_ptr<bool> alive = _alive;
    AutoAuthenticate(
        [this, alive, on, onSuccess] {
            if (!alive.expired()) {
                _settings->ToggleSocialAuthenticationAllowed(on);
                OnSettingsChanged();
            }
            if (onSuccess) onSuccess();
        },
        [this, alive, onError](GSError error) {
            if (!alive.expired()) {
                // Any failure switches social sign-in off, even when `on` was false. The
                // recomputed type is then Device if sign-in is still allowed, or None if a refused
                // account has just withdrawn that permission.
                _settings->ToggleSocialAuthenticationAllowed(false);
                OnSettingsChanged();
            }
            if (onError) onError(error);
        });
}

void GameSparksAuthenticationController::OnAutoAuthenticateError(GSError error) {
    // Other errors keep the permissions and _type, so a later AutoAuthenticate tries the same type
    // again.
    if (error != GSError::InvalidUserDetails) return;
    // The stored account was refused: no automatic sign-in until the player allows one again.
    StopFollowingSettings();
    _settings->ToggleAuthenticationAllowed(false);
    _settings->ToggleSocialAuthenticationAllowed(false);
    FollowSettings();
    // The callback was removed during both writes, so OnSettingsChanged did not run for them and
    // the type has to be set here.
    _type = AuthenticationType::None;
}

}  // namespace kor
