/*
 * Queues handlers until completion, then runs them in registration order.
 */
#include "engine/core/AsyncOperation.h"

#include <utility>

namespace engine {

void AsyncOperation::OnCompleted(CompletedHandler handler) {
    if (!handler) return;
    if (_done) {
        handler(*this);
        return;
    }
    _completed.push_back(std::move(handler));
}

void AsyncOperation::Complete() {
    if (_done) return;
    // Set first, so a handler registered from inside another handler runs at once instead of being
    // queued.
    _done = true;
    _progress = 1.0f;
    auto handlers = std::move(_completed);
    _completed.clear();
    for (auto& handler : handlers) handler(*this);
}

}  // namespace engine
