#include "engine/platform/Memory.h"

#include <malloc.h>

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Completes in the first frame after the one it was requested in, running `work` then.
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

AsyncOperationPtr Schedule(void (*work)()) {
    auto operation = std::make_shared<FrameDelayedOperation>(work);
    Engine::AddFrameOperation([operation] { return operation->Advance(); });
    return operation;
}

}  // namespace

AsyncOperationPtr Memory::UnloadUnusedAssets() { return Schedule(nullptr); }

AsyncOperationPtr Memory::ReclaimMemory() {
    return Schedule([] { malloc_trim(0); });
}

}  // namespace engine
