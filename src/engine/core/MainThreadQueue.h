// Actions posted from any thread, run on the main thread when the frame drains the queue.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    // Safe from any thread.
    static void Post(std::function<void()> action);

    // Main thread: runs the actions posted before this call, in posting order; actions they post
    // themselves wait for the next drain. An action that throws is logged (Log::Exception) and the
    // others still run. Returns how many ran.
    static std::size_t Drain();

    // Drops the pending actions without running them (an engine reset between tests).
    static void Clear();

    static std::size_t PendingCount();

    // The thread that drains the queue; set by the engine loop (and the test harness) at start.
    static void SetMainThread();
    static bool IsMainThread();
};

}  // namespace engine
