/*
 * Hands callbacks from other threads to the main thread: they are appended under the lock, and
 * each pump moves the waiting batch to a second list, lets go of the lock and only then runs them.
 */
#include "online/backend/KorGameSparksPlatform.h"

#include <exception>

#include "engine/core/Log.h"

namespace kor {

void KorGameSparksPlatform::ExecuteOnMainThread(Action action) {
    const std::lock_guard<std::mutex> lock(_pendingLock);
    _pendingActions.push_back(std::move(action));
}

void KorGameSparksPlatform::UpdateFromMainThread() {
    {
        const std::lock_guard<std::mutex> lock(_pendingLock);
        for (Action& action : _pendingActions) _currentActions.push_back(std::move(action));
        _pendingActions.clear();
    }
    for (Action& action : _currentActions) {
        // Calling an empty std::function would throw bad_function_call and log a failure, so it is
        // passed over.
        if (!action) continue;
        // One failing reply must not stop the others, nor the pump of later frames.
        try {
            action();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("A backend callback failed: ") + error.what());
        }
    }
    _currentActions.clear();
}

}  // namespace kor
