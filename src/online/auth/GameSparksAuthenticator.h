// Holds the player's current backend authentication (a no-authentication object while signed out,
// never none), switches from one to another and announces every switch. Everything else of the
// backend asks it whether, and as whom, the player is signed in. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/messaging/Event.h"
#include "online/auth/GameSparksAuthentication.h"

namespace kor {

class KorGameSparksInstance;
class Settings;

using AuthenticationChangedEventHandler =
    Callback<void(GameSparksAuthentication& newAuthentication, GameSparksAuthentication& previousAuthentication)>;

class GameSparksAuthenticator {
public:
    using SuccessHandler = std::function<void(GameSparksAuthentication& current)>;
    using ErrorHandler = std::function<void(const GameSparksException& error)>;

    // Neither is owned; both outlive the authenticator.
    GameSparksAuthenticator(KorGameSparksInstance& instance, const Settings& settings);
    GameSparksAuthenticator(const GameSparksAuthenticator&) = delete;
    GameSparksAuthenticator& operator=(const GameSparksAuthenticator&) = delete;

    GameSparksAuthentication& CurrentAuthentication() const { return *_current; }

    template <class T>
    bool IsAuthenticatedWith() const {
        return _current->IsAuthenticated() && dynamic_cast<const T*>(_current.get()) != nullptr;
    }

    // Signs the current authentication out when it is signed in, then signs in with the new one.
    // Whatever the sign-in's answer, a completed sign-in makes the new one current and raises
    // AuthenticationChangedEvent(new, previous); a failed one raises (current, current) and keeps
    // the current one. The authenticator owns the new authentication from the call on.
    void AuthenticateWith(std::unique_ptr<GameSparksAuthentication> authentication, SuccessHandler onSuccess,
                          ErrorHandler onError);

    // The arguments: the new authentication, then the previous one (both live during the call).
    Event<void(GameSparksAuthentication& newAuthentication, GameSparksAuthentication& previousAuthentication)>
        AuthenticationChangedEvent;

private:
    void Login(GameSparksAuthentication* authentication, SuccessHandler onSuccess, ErrorHandler onError);
    // Ends the backend session before a switch. Nothing is to be told the backend while the client
    // has no push token, which it never has in this build.
    void LogoutInternal(const std::function<void()>& onSuccess, const ErrorHandler& onError);
    std::unique_ptr<GameSparksAuthentication> TakePending(GameSparksAuthentication* authentication);

    KorGameSparksInstance* _instance;  // not owned
    const Settings* _settings;         // not owned
    std::unique_ptr<GameSparksAuthentication> _current;
    // Sign-ins under way, kept alive until they answer.
    std::vector<std::unique_ptr<GameSparksAuthentication>> _pending;
};

}  // namespace kor
