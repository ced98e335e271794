#include "engine/platform/Memory.h"

#include <malloc.h>

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Completes when the frame's operations advance (after LateUpdate) in the first frame after the one it
// was requested in, running `work` then.
class FrameDelayedOperation final : public AsyncOperation {
public:
    explicit FrameDelayedOperation(void (*work)()) : _work(work), _requestFrame(Time::FrameCount()) {}

    bool Advance() {
        if (Time::FrameCount() <= _requestFrame) return false;
        if (_work != nullptr) _work();
        Complete();
        return true;
    }

private:
    void (*_work)();
    std::int64_t _requestFrame;
};

// An operation with nothing to do: done when it is handed out.
class CompletedOperation final : public AsyncOperation {
public:
    CompletedOperation() { Complete(); }
};

AsyncOperationPtr Schedule(void (*work)()) {
    auto operation = std::make_shared<FrameDelayedOperation>(work);
    Engine::AddFrameOperation([operation] { return operation->Advance(); });
    return operation;
}

}  // namespace

// Nothing to release: a loader waiting on it goes on at once.
AsyncOperationPtr Memory::UnloadUnusedAssets() { return std::make_shared<CompletedOperation>(); }

AsyncOperationPtr Memory::ReclaimMemory() {
    // Trimming can take milliseconds: it waits for the next frame, out of the frame that asked.
    return Schedule([] { malloc_trim(0); });
}

}  // namespace engine
