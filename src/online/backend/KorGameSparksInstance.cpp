/*
 * Passes connection reports to the platform's main-thread queue and announces real changes from
 * there. Reports made before Initialize or after Release are dropped.
 */
#include "online/backend/KorGameSparksInstance.h"

#include "online/backend/KorGameSparksPlatform.h"

namespace kor {

void KorGameSparksInstance::Initialize(KorGameSparksPlatform& platform) { _platform = &platform; }

void KorGameSparksInstance::ReportAvailability(bool available) {
    if (_platform == nullptr || _released) return;
    _platform->ExecuteOnMainThread([this, available] { ApplyAvailability(available); });
}

void KorGameSparksInstance::ApplyAvailability(bool available) {
    // Checked again because Release may run while a report is queued. Of two queued reports of
    // true, the second matches _available and raises nothing.
    if (_released || available == _available) return;
    _available = available;
    // A lost connection ends the session.
    if (!available) _authenticated = false;
    GameSparksAvailable.Invoke(available);
}

void KorGameSparksInstance::Release(std::function<void()> completed) {
    if (!_released) {
        _released = true;
        _available = false;
        _authenticated = false;
        // Handlers are dropped without a last call with false.
        GameSparksAvailable.Clear();
    }
    if (completed) completed();
}

}  // namespace kor
