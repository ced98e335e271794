/*
 * Switches the current authentication in steps that may finish later. A new authentication waits
 * in _pending while it signs in; its answer takes it out again and either makes it current or
 * drops it. Listeners of the change event are told before the caller's own handler. The old
 * authentication stays current until a sign-in succeeds.
 */
#include "online/auth/GameSparksAuthenticator.h"

#include <algorithm>

#include "online/auth/GameSparksNoAuthentication.h"

namespace kor {

GameSparksAuthenticator::GameSparksAuthenticator(KorGameSparksInstance& instance, const Settings& settings)
    : _instance(&instance), _settings(&settings), _current(std::make_unique<GameSparksNoAuthentication>(&settings)) {}

void GameSparksAuthenticator::AuthenticateWith(std::unique_ptr<GameSparksAuthentication> authentication,
                                               SuccessHandler onSuccess, ErrorHandler onError) {
    // A null authentication is dropped here: neither handler runs and no event is raised.
    if (!authentication) return;
    GameSparksAuthentication* raw = authentication.get();
    // Stored before signing in because the answer may come inside the call, as it does for the
    // no-authentication object, and TakePending must find it by then.
    _pending.push_back(std::move(authentication));
    if (_current->IsAuthenticated()) {
        LogoutInternal([this, raw, onSuccess, onError] { Login(raw, onSuccess, onError); },
                       [this, raw, onError](const GameSparksException& error) {
                           TakePending(raw);
                           if (onError) onError(error);
                       });
        return;
    }
    Login(raw, std::move(onSuccess), std::move(onError));
}

void GameSparksAuthenticator::Login(GameSparksAuthentication* authentication, SuccessHandler onSuccess,
                                    ErrorHandler onError) {
    authentication->Authenticate(
        [this, authentication, onSuccess](bool /*authenticated*/) {
            std::unique_ptr<GameSparksAuthentication> next = TakePending(authentication);
            // An authentication that is no longer pending has already been answered, so a repeated
            // answer changes nothing.
            if (!next) return;
            // The previous one lives until every handler has seen the switch.
            std::unique_ptr<GameSparksAuthentication> previous = std::exchange(_current, std::move(next));
            AuthenticationChangedEvent.Invoke(*_current, *previous);
            if (onSuccess) onSuccess(*_current);
        },
        [this, authentication, onError](const GameSparksException& error) {
            // Held in a local so that the failed object lives until the handlers below have
            // returned.
            const std::unique_ptr<GameSparksAuthentication> failed = TakePending(authentication);
            AuthenticationChangedEvent.Invoke(*_current, *_current);
            if (onError) onError(error);
        });
}

// Reports success at once, so the login starts within the same AuthenticateWith call and _current
// is left untouched here.
void GameSparksAuthenticator::LogoutInternal(const std::function<void()>& onSuccess, const ErrorHandler& /*onError*/) {
    if (onSuccess) onSuccess();
}

std::unique_ptr<GameSparksAuthentication> GameSparksAuthenticator::TakePending(GameSparksAuthentication* authentication) {
    auto it = std::find_if(_pending.begin(), _pending.end(),
                           [authentication](const auto& pending) { return pending.get() == authentication; });
    if (it == _pending.end()) return nullptr;
    // Ownership is moved out before the erase, which would otherwise destroy the object with its
    // slot.
    std::unique_ptr<GameSparksAuthentication> taken = std::move(*it);
    _pending.erase(it);
    return taken;
}

}  // namespace kor
