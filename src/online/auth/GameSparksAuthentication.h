// One way of being known to the backend (none, this device, an account, ...) and what the backend
// says of the player signed in that way: player id, the game's user id, display name, cheater flag.
// Each way of signing in is a subclass; the authenticator holds the current one.
#pragma once

#include <functional>
#include <string>

#include "online/backend/GameSparksException.h"

namespace kor {

class KorGameSparksInstance;
class KorGameSparksPlatform;
class Settings;

class GameSparksAuthentication {
public:
    // The bool: whether the authentication counts as signed in afterwards.
    using SuccessHandler = std::function<void(bool authenticated)>;
    using ErrorHandler = std::function<void(const GameSparksException& error)>;

    virtual ~GameSparksAuthentication() = default;
    GameSparksAuthentication(const GameSparksAuthentication&) = delete;
    GameSparksAuthentication& operator=(const GameSparksAuthentication&) = delete;

    // Evaluated at each call: the client has a signed-in session and it is this authentication's
    // player, so a session the client lost makes it false without any change event.
    virtual bool IsAuthenticated() const;
    // Signs in this way; exactly one of the two handlers runs.
    virtual void Authenticate(SuccessHandler onSuccess, ErrorHandler onError) = 0;

    const std::string& PlayerId() const { return _playerId; }
    const std::string& UserId() const { return _userId; }
    const std::string& DisplayName() const { return _displayName; }
    bool IsCheater() const { return _isCheater; }

    // "<class>: <True|False>. ID: <player id>".
    std::string ToString() const;

protected:
    // `instance` and `platform` are none for the no-authentication object; none is owned.
    GameSparksAuthentication(const Settings* settings, KorGameSparksInstance* instance, const KorGameSparksPlatform* platform,
                             std::string displayName);

    virtual const char* ClassName() const = 0;
    // Fills in what the backend said of the player after a sign-in.
    void SetPlayer(std::string playerId, std::string userId, std::string displayName, bool isCheater);

    const Settings* _settings;                  // not owned
    KorGameSparksInstance* _instance;           // not owned
    const KorGameSparksPlatform* _platform;     // not owned

private:
    std::string _playerId;
    std::string _userId;
    std::string _displayName;
    bool _isCheater = false;
};

}  // namespace kor
