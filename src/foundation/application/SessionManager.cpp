/*
 * Fires LeaveGame for a pause as well as a quit, so one followed by the other fires it twice.
 */
#include "foundation/application/SessionManager.h"

#include "foundation/messaging/EventTools.h"

namespace kor {

void SessionManager::ApplicationPause(bool pause) {
    if (pause) {
        EventTools::Fire(LeaveGame);
    } else {
        EventTools::Fire(ReturnToGame);
    }
}

void SessionManager::ApplicationQuit() { EventTools::Fire(LeaveGame); }

}  // namespace kor
