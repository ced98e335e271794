// The scene component that runs one RoutineRunner's routines and delayed actions, on a scene object
// of its own (named after the runner) that survives scene changes. Work handed over by other threads
// waits in two queues, each under its own lock, and is started on the main thread at the next frame:
// routines first, then actions.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/Callback.h"

namespace kor {

class RoutineRunner;

class RoutineRunnerComponent final : public engine::Component {
public:
    using Action = Callback<void()>;

    struct PendingInvoke {
        Callback<void()> Action;
        float Time = 0.0f;
        std::optional<float> RepeatRate;  // absent for a one-shot action
        bool RealTime = false;
        bool ThroughRunner = false;  // scheduled through the owning runner, which lists its actions
    };

    // What other threads may touch: the two queues and the released flag. Shared with the owning
    // RoutineRunner, so that a call from another thread never reaches a destroyed component.
    struct Handover {
        struct PendingRoutine {
            engine::Routine Routine;
            std::uint64_t RunnerId = 0;  // the runner's id of a routine started through it, or 0
        };
        std::mutex PendingRoutinesLock;
        std::deque<PendingRoutine> PendingRoutines;
        std::mutex PendingInvokesLock;
        std::deque<PendingInvoke> PendingInvokes;
        std::atomic<bool> Destroyed{false};
        std::thread::id MainThreadId;
    };

    // Records the current thread as the main thread. `owner` is notified of the work it handed over.
    explicit RoutineRunnerComponent(RoutineRunner* owner = nullptr);
    ~RoutineRunnerComponent() override;

    // Any thread: on the main thread the routine starts at once, otherwise at the next frame.
    void RunCoroutine(engine::Routine routine);
    void RunInvoke(Action action, float time, bool realTime);
    void RunInvokeRepeating(Action action, float time, float repeatRate, bool realTime);

    bool IsOnMainThread() const;

    // Stops every routine running here, destroys the scene object and sets Destroyed.
    void Release();
    bool Destroyed() const { return _handover->Destroyed.load(); }

    const std::shared_ptr<Handover>& GetHandover() const { return _handover; }

protected:
    void Awake() override;
    void Update() override;

private:
    friend class RoutineRunner;

    void DrainPendingRoutines();
    void DrainPendingInvokes();

    std::shared_ptr<Handover> _handover = std::make_shared<Handover>();
    RoutineRunner* _owner;  // not owned; cleared by Release
};

}  // namespace kor
