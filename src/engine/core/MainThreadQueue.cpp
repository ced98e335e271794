/*
 * Collects actions under a mutex and runs them in a batch when Drain is called. Drain and Clear
 * both swap the pending list into a local one, so no action runs or is destroyed while the lock is
 * held. The same mutex guards the id of the main thread.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FatalError.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct QueueState {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    // Until SetMainThread is called, the thread that first touches the queue counts as the main
    // one.
    std::thread::id mainThread = std::this_thread::get_id();
};

QueueState& State() {
    static QueueState state;
    return state;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.pending.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
    QueueState& state = State();
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(state.mutex);
        // With the lock released before the loop, an action may call Post without a deadlock; what
        // it posts lands in the now empty pending list.
        actions.swap(state.pending);
    }
    for (auto& action : actions) {
        try {
            action();
        } catch (const FatalError& e) {
            Application::Fail(e.what());
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("Unknown exception in a posted action");
        }
    }
    // Actions that threw are counted too.
    return actions.size();
}

void MainThreadQueue::Clear() {
    QueueState& state = State();
    // Destroyed after the lock is released, since destroying what an action captured may run code
    // that posts again.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(state.mutex);
        dropped.swap(state.pending);
    }
}

std::size_t MainThreadQueue::PendingCount() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    return state.pending.size();
}

void MainThreadQueue::SetMainThread() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.mainThread = std::this_thread::get_id();
}

bool MainThreadQueue::IsMainThread() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    return state.mainThread == std::this_thread::get_id();
}

}  // namespace engine
