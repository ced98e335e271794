/*
 * Moves the player from one authentication object to another and announces the result. The
 * Authenticate methods build an object and pass it to AuthenticateWith, which parks it in
 * _pending, signs out a signed-in current one and calls Login; Logout takes the same road with a
 * no-authentication object. Callbacks carry the object's raw address, and TakePending trades it
 * for ownership when the answer arrives. On success the object moves to _current and the old one
 * to _retired; on failure it is destroyed and _current stays.
 */
#include "online/auth/GameSparksAuthenticator.h"

#include <algorithm>

#include "online/auth/GameSparksDeviceAuthentication.h"
#include "online/auth/GameSparksGameCenterAuthentication.h"
#include "online/auth/GameSparksGooglePlayAuthentication.h"
#include "online/auth/GameSparksNoAuthentication.h"
#include "online/auth/GameSparksUsernameAuthentication.h"
#include "online/backend/KorGameSparksInstance.h"
#include "online/backend/PushMessageToken.h"
#include "online/backend/RequestLogout.h"

namespace kor {

// Starting with a no-authentication object keeps _current non-null from the beginning, which
// CurrentAuthentication relies on when it dereferences it.
GameSparksAuthenticator::GameSparksAuthenticator(KorGameSparksInstance& instance, const Settings& settings)
    : _instance(&instance), _settings(&settings), _current(std::make_unique<GameSparksNoAuthentication>(&settings)) {}

GameSparksAuthenticator::~GameSparksAuthenticator() { *_alive = false; }

void GameSparksAuthenticator::AuthenticateDevice(SuccessHandler onSuccess, ErrorHandler onError) {
    AuthenticateWith(std::make_unique<GameSparksDeviceAuthentication>(*_instance, *_settings), std::move(onSuccess),
                     std::move(onError));
}

void GameSparksAuthenticator::AuthenticateUserName(std::string userName, std::string passwordDigest,
                                                   SuccessHandler onSuccess, ErrorHandler onError) {
    AuthenticateWith(std::make_unique<GameSparksUsernameAuthentication>(*_instance, *_settings, std::move(userName),
                                                                        std::move(passwordDigest)),
                     std::move(onSuccess), std::move(onError));
}

void GameSparksAuthenticator::RegisterUserName(std::string displayName, std::string userName, std::string passwordDigest,
                                               SuccessHandler onSuccess, ErrorHandler onError) {
    auto owned = std::make_unique<GameSparksUsernameAuthentication>(*_instance, *_settings, std::move(userName),
                                                                    std::move(passwordDigest));
    GameSparksUsernameAuthentication* authentication = owned.get();
    // Parked before Register is called, so that even an answer given during that call finds it.
    // The raw pointer taken above stays valid, since moving the unique_ptr does not move the
    // object.
    _pending.push_back(std::move(owned));
    std::weak_ptr<bool> alive = _alive;
    authentication->Register(
        displayName,
        [this, alive, authentication, onSuccess, onError](bool) {
            if (alive.expired()) return;
            // The new account is signed in at once: the same authentication becomes current.
            if (std::unique_ptr<GameSparksAuthentication> registered = TakePending(authentication)) {
                // Ownership leaves _pending here and AuthenticateWith parks the object again for
                // the sign-in. A repeated answer finds nothing to take and does nothing.
                AuthenticateWith(std::move(registered), onSuccess, onError);
            }
        },
        [this, alive, authentication, onError](const GameSparksException& error) {
            if (alive.expired()) return;
            // Held in a local so that the object outlives onError and is destroyed afterwards. A
            // failed registration raises no AuthenticationChangedEvent, as nothing was switched.
            const std::unique_ptr<GameSparksAuthentication> failed = TakePending(authentication);
            if (onError) onError(error);
        });
}

void GameSparksAuthenticator::AuthenticateGooglePlayGames(std::string displayName, std::string serverAuthCode,
                                                          SuccessHandler onSuccess, ErrorHandler onError) {
    AuthenticateWith(std::make_unique<GameSparksGooglePlayAuthentication>(*_instance, *_settings, std::move(displayName),
                                                                          std::move(serverAuthCode)),
                     std::move(onSuccess), std::move(onError));
}

void GameSparksAuthenticator::AuthenticateGameCenter(std::string displayName, std::string gameCenterId,
                                                     std::string publicKeyUrl, std::string signature, std::string salt,
                                                     std::int64_t timestamp, SuccessHandler onSuccess, ErrorHandler onError) {
    AuthenticateWith(std::make_unique<GameSparksGameCenterAuthentication>(
                         *_instance, *_settings, std::move(displayName), std::move(gameCenterId), std::move(publicKeyUrl),
                         std::move(signature), std::move(salt), timestamp),
                     std::move(onSuccess), std::move(onError));
}

void GameSparksAuthenticator::AuthenticateWith(std::unique_ptr<GameSparksAuthentication> authentication,
                                               SuccessHandler onSuccess, ErrorHandler onError) {
    // With a null argument neither handler runs.
    if (!authentication) return;
    GameSparksAuthentication* raw = authentication.get();
    // From here _pending owns the object, through the logout as well as the sign-in; the callbacks
    // hold only its address.
    _pending.push_back(std::move(authentication));
    // The old authentication stays current during the logout and the following sign-in; it is
    // replaced only when Login succeeds.
    if (_current->IsAuthenticated()) {
        std::weak_ptr<bool> alive = _alive;
        LogoutInternal(
            [this, alive, raw, onSuccess, onError] {
                if (!alive.expired()) Login(raw, onSuccess, onError);
            },
            [this, alive, raw, onError](const GameSparksException& error) {
                if (alive.expired()) return;
                // Discarding the result destroys the new authentication. The sign-in never
                // started, so the current one stays and no event is raised on this path.
                TakePending(raw);
                if (onError) onError(error);
            });
        return;
    }
    Login(raw, std::move(onSuccess), std::move(onError));
}

// The object must already be in _pending: both callbacks claim it there, and a success that cannot
// find it is ignored without calling onSuccess.
void GameSparksAuthenticator::Login(GameSparksAuthentication* authentication, SuccessHandler onSuccess,
                                    ErrorHandler onError) {
    std::weak_ptr<bool> alive = _alive;
    authentication->Authenticate(
        [this, alive, authentication, onSuccess](bool /*authenticated*/) {
            if (alive.expired()) return;
            std::unique_ptr<GameSparksAuthentication> next = TakePending(authentication);
            if (!next) return;
            // The previous one lives until every handler has seen the switch, and until the next one:
            // a handler may keep a reference to it for the rest of its frame.
            _retired.clear();
            // With A current and B signing in, this leaves B in _current and A in _retired, so the
            // event below receives (B, A). A is freed when the next successful switch clears the
            // list.
            _retired.push_back(std::exchange(_current, std::move(next)));
            AuthenticationChangedEvent.Invoke(*_current, *_retired.back());
            if (onSuccess) onSuccess(*_current);
        },
        [this, alive, authentication, onError](const GameSparksException& error) {
            if (alive.expired()) return;
            const std::unique_ptr<GameSparksAuthentication> failed = TakePending(authentication);
            // Passing the same object twice lets listeners recognise a failed attempt by comparing
            // the two addresses. They hear of it before onError does.
            AuthenticationChangedEvent.Invoke(*_current, *_current);
            if (onError) onError(error);
        });
}

void GameSparksAuthenticator::Logout(std::function<void()> onSuccess, ErrorHandler onError) {
    std::weak_ptr<bool> alive = _alive;
    LogoutInternal(
        [this, alive, onSuccess, onError] {
            if (alive.expired()) return;
            // Reached only when the backend accepted the sign-out or there was no push token;
            // otherwise onError runs and the player's authentication stays current.
            AuthenticateWith(
                std::make_unique<GameSparksNoAuthentication>(_settings),
                [this, onSuccess](GameSparksAuthentication&) {
                    // Runs after the no-authentication object became current and the event was
                    // raised, and before onSuccess, so the caller continues with a reset client.
                    _instance->Reset();
                    if (onSuccess) onSuccess();
                },
                onError);
        },
        onError);
}

void GameSparksAuthenticator::LogoutInternal(std::function<void()> onSuccess, ErrorHandler onError) {
    const std::string token = PushMessageToken::Current();
    // Without a token onSuccess runs before this call returns, so callers must have their state
    // ready beforehand, as AuthenticateWith does by filling _pending first.
    if (token.empty()) {
        if (onSuccess) onSuccess();
        return;
    }
    RequestLogout request(*_instance, token);
    request.Send([onSuccess = std::move(onSuccess)](const BackendResponse&) {
        if (onSuccess) onSuccess();
    },
                 [onError = std::move(onError)](const BackendResponse& reply) {
                     // The reply is wrapped in an exception so that a refused logout reaches
                     // callers in the same form as a failed sign-in.
                     if (onError) onError(GameSparksException("LogoutInternal", reply));
                 });
}

void GameSparksAuthenticator::SetDisplayName(std::string_view displayName, std::function<void()> onSuccess,
                                             ErrorHandler onError) {
    // While signed out the error is delivered before this call returns, and the current
    // authentication is not asked to change anything.
    if (!_current->IsAuthenticated()) {
        if (onError) onError(GameSparksException("Setting display name", GSError::NotAuthenticated));
        return;
    }
    _current->ChangeDisplayName(displayName, std::move(onSuccess), std::move(onError));
}

std::unique_ptr<GameSparksAuthentication> GameSparksAuthenticator::TakePending(GameSparksAuthentication* authentication) {
    // Compares addresses without dereferencing the argument, so an object that was already taken
    // gives null.
    auto it = std::find_if(_pending.begin(), _pending.end(),
                           [authentication](const auto& pending) { return pending.get() == authentication; });
    if (it == _pending.end()) return nullptr;
    // Moved out before the erase, which then removes an empty slot; erasing first would destroy
    // the object.
    std::unique_ptr<GameSparksAuthentication> taken = std::move(*it);
    _pending.erase(it);
    return taken;
}

}  // namespace kor
