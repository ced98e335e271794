// Holds the player's current backend authentication (a no-authentication object while signed out,
// never none), switches from one to another (signing the old one out first) and announces every
// switch; offers logout, registration and the change of the display name. Everything else of the
// backend asks it whether, and as whom, the player is signed in. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    ~GameSparksAuthenticator();
    GameSparksAuthenticator(const GameSparksAuthenticator&) = delete;
    GameSparksAuthenticator& operator=(const GameSparksAuthenticator&) = delete;

    GameSparksAuthentication& CurrentAuthentication() const { return *_current; }

    template <class T>
    bool IsAuthenticatedWith() const {
        return _current->IsAuthenticated() && dynamic_cast<const T*>(_current.get()) != nullptr;
    }

    void AuthenticateDevice(SuccessHandler onSuccess, ErrorHandler onError);
    // `passwordDigest`: SecurityUtils::ToHashedString of the password.
    void AuthenticateUserName(std::string userName, std::string passwordDigest, SuccessHandler onSuccess, ErrorHandler onError);
    // Registers the account, then signs in with it.
    void RegisterUserName(std::string displayName, std::string userName, std::string passwordDigest,
                          SuccessHandler onSuccess, ErrorHandler onError);
    void AuthenticateGooglePlayGames(std::string displayName, std::string serverAuthCode, SuccessHandler onSuccess,
                                     ErrorHandler onError);
    void AuthenticateGameCenter(std::string displayName, std::string gameCenterId, std::string publicKeyUrl,
                                std::string signature, std::string salt, std::int64_t timestamp, SuccessHandler onSuccess,
                                ErrorHandler onError);

    // Signs the current authentication out when it is signed in, then signs in with the new one.
    // Whatever the sign-in's answer, a completed sign-in makes the new one current and raises
    // AuthenticationChangedEvent(new, previous); a failed one raises (current, current) and keeps
    // the current one. The authenticator owns the new authentication from the call on.
    void AuthenticateWith(std::unique_ptr<GameSparksAuthentication> authentication, SuccessHandler onSuccess,
                          ErrorHandler onError);
    // Signs out at the backend (when a push token exists), switches to a new no-authentication
    // object and resets the client.
    void Logout(std::function<void()> onSuccess, ErrorHandler onError);
    // The current authentication's ChangeDisplayName while it is signed in; NotAuthenticated otherwise.
    void SetDisplayName(std::string_view displayName, std::function<void()> onSuccess, ErrorHandler onError);

    // The arguments: the new authentication, then the previous one (both live during the call).
    Event<void(GameSparksAuthentication& newAuthentication, GameSparksAuthentication& previousAuthentication)>
        AuthenticationChangedEvent;

private:
    void Login(GameSparksAuthentication* authentication, SuccessHandler onSuccess, ErrorHandler onError);
    // Tells the backend that this device signs out, so that it stops pushing to its token; with no
    // push token there is nothing to tell, and nothing is sent.
    void LogoutInternal(std::function<void()> onSuccess, ErrorHandler onError);
    std::unique_ptr<GameSparksAuthentication> TakePending(GameSparksAuthentication* authentication);

    KorGameSparksInstance* _instance;  // not owned
    const Settings* _settings;         // not owned
    std::unique_ptr<GameSparksAuthentication> _current;
    // Sign-ins under way, kept alive until they answer.
    std::vector<std::unique_ptr<GameSparksAuthentication>> _pending;
    // Previous authentications whose switch is being announced now; freed at the next switch.
    std::vector<std::unique_ptr<GameSparksAuthentication>> _retired;
    // Replies still due hold it weakly and do nothing once the authenticator is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
