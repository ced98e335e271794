// Turns the application's pause and quit notifications into leave and return events for the
// managers of one game.
#pragma once

#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"

namespace kor {

using LeaveGameHandler = Callback<void()>;
using ReturnToGameHandler = Callback<void()>;

class SessionManager {
public:
    // Pausing leaves the game, resuming returns to it (also without a pause before).
    void ApplicationPause(bool pause);
    void ApplicationQuit();

    Event<void()> LeaveGame;
    Event<void()> ReturnToGame;
};

}  // namespace kor
