// The backend calls about the player's account beyond signing in. Here: unlinking this device from
// a shared account (before a user-name or Game Center sign-in replaces the device's own player),
// which refreshes the current authentication's player data from the service's answer.
#pragma once

#include <functional>
#include <memory>

#include "foundation/messaging/Event.h"
#include "online/backend/GameSparksException.h"

namespace kor {

class GameSparksAuthenticator;
class KorGameSparksInstance;

using PlayerUnlinkedEventHandler = Callback<void()>;

class GameSparksUser {
public:
    using ErrorHandler = std::function<void(const GameSparksException& error)>;

    // Neither is owned; both outlive the user.
    GameSparksUser(KorGameSparksInstance& instance, GameSparksAuthenticator& authenticator)
        : _instance(&instance), _authenticator(&authenticator) {}
    ~GameSparksUser() { *_alive = false; }
    GameSparksUser(const GameSparksUser&) = delete;
    GameSparksUser& operator=(const GameSparksUser&) = delete;

    KorGameSparksInstance& Instance() const { return *_instance; }

    // Detaches this device from the account it shares. A reply without valid "UserData" is an error
    // (SchemaValidationError) and fires no event; otherwise PlayerUnlinkedEvent, then onSuccess.
    void UnlinkPlayer(std::function<void()> onSuccess, ErrorHandler onError);

    Event<void()> PlayerUnlinkedEvent;

private:
    KorGameSparksInstance* _instance;         // not owned
    GameSparksAuthenticator* _authenticator;  // not owned
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
