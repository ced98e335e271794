// The processes (purchases, ads) that must not be interrupted by a restart of the game; while any is
// registered the session restarter keeps the player where they are. One per game.
#pragma once

#include <vector>

#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"

namespace kor {

using NoMoreCriticalProcessesEventHandler = Callback<void()>;

class CriticalProcesses {
public:
    // Appends the process; the same object may be registered more than once.
    void RegisterCriticalProcess(const void* process);
    // Removes the first occurrence (nothing when absent); fires NoMoreCriticalProcessesEvent whenever
    // the list is empty afterwards, also when the process was not registered.
    void UnregisterCriticalProcess(const void* process);

    bool HasCriticalProcess() const { return !_processes.empty(); }

    Event<void()> NoMoreCriticalProcessesEvent;

private:
    std::vector<const void*> _processes;  // non-owning: identities of the registrants
};

}  // namespace kor
