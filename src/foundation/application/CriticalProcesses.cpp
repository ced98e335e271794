/*
 * Keeps the registrants as a plain list of addresses and announces when a removal leaves it empty.
 */
#include "foundation/application/CriticalProcesses.h"

#include <algorithm>

#include "foundation/messaging/EventTools.h"

namespace kor {

void CriticalProcesses::RegisterCriticalProcess(const void* process) { _processes.push_back(process); }

void CriticalProcesses::UnregisterCriticalProcess(const void* process) {
    auto found = std::find(_processes.begin(), _processes.end(), process);
    // An object registered twice needs two calls to disappear.
    if (found != _processes.end()) _processes.erase(found);
    if (_processes.empty()) EventTools::Fire(NoMoreCriticalProcessesEvent);
}

}  // namespace kor
