// A named owner of resumable routines and delayed actions for plain objects (managers), which cannot
// run routines themselves: the work runs on a scene component of its own (RoutineRunnerComponent)
// that survives scene changes, until it ends, is stopped, or the runner is released.
//
// StartCoroutine, Invoke and InvokeRepeating may be called from any thread: off the main thread the
// call is handed over through the component's locked queues and carried out on the main thread at
// the next frame, so the runner's own bookkeeping is only ever touched on the main thread. Everything
// else is main-thread only.
//
// Routines are owned by the runner once started (so one routine cannot be started twice);
// StartCoroutine returns the id that StopCoroutine takes. A routine that yields a wait which is already over continues in the same frame, up to
// MaxSatisfiedWaitStepsPerFrame times per frame; then it continues in the next frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/Callback.h"
#include "foundation/routines/RoutineRunnerComponent.h"

namespace kor {

class RoutineRunner {
public:
    using Action = Callback<void()>;
    // Told the frame's unscaled duration in seconds (Time::UnscaledDeltaTime).
    using FrameAction = Callback<void(float unscaledDeltaTime)>;

    // Names a routine started through a runner; the empty id names none.
    struct RoutineId {
        std::uint64_t Value = 0;
        explicit operator bool() const { return Value != 0; }
        bool operator==(const RoutineId&) const = default;
    };

    static constexpr int MaxSatisfiedWaitStepsPerFrame = 1000;

    // Main thread: creates the scene object `name` with the runner's component.
    explicit RoutineRunner(std::string name);
    // Releases the runner when that has not happened yet.
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    const std::string& Name() const { return _name; }

    // Any thread. Starts the routine on this runner (its first step runs now on the main thread, at
    // the next frame from another thread). The empty id when the runner is released.
    RoutineId StartCoroutine(engine::Routine routine);
    // Any thread. Runs the action once in every frame, after Update, for as long as it is not
    // stopped (StopCoroutine with the returned id) and the runner runs: its first call is now on the
    // main thread (at the next frame from another thread), with the current frame's unscaled
    // duration. For plain objects that count frame time without a routine of their own.
    RoutineId StartEveryFrame(FrameAction action);
    // Stops a routine started on this runner.
    void StopCoroutine(RoutineId routine);
    // Any thread. Runs the action once after `time` seconds (real seconds when `realtime`).
    void Invoke(Action action, float time, bool realtime);
    // Any thread. Runs the action after `time` seconds and then every `repeatRate` seconds.
    void InvokeRepeating(Action action, float time, float repeatRate, bool realtime);
    void CancelInvoke(const Action& action);

    // Stops everything and destroys the scene object; afterwards the runner accepts no more work.
    void Release();

    // Routines started and not yet ended or stopped, and actions scheduled and not yet run or cancelled.
    std::size_t RunningRoutineCount() const { return _routines.size(); }
    std::size_t ScheduledActionCount() const { return _invokes.size(); }
    bool IsRunning(RoutineId routine) const { return _routines.contains(routine.Value); }

    // The component doing the work (null once released or destroyed).
    RoutineRunnerComponent* Component() const { return _runner.Get(); }

private:
    friend class RoutineRunnerComponent;

    bool IsUsable() const;
    bool IsOnMainThread() const;
    std::string Describe(std::uint64_t routine) const;

    // Main thread: what the calls do once they are on the main thread.
    void StartOnMainThread(std::uint64_t id, engine::Routine routine);
    void InvokeOnMainThread(Action action, float time, bool realtime);
    void InvokeRepeatingOnMainThread(Action action, float time, float repeatRate, bool realtime);

    engine::Routine Wrap(std::uint64_t id, engine::Routine routine);
    void RoutineFinished(std::uint64_t id);

    std::string _name;
    engine::Handle<RoutineRunnerComponent> _runner;
    std::shared_ptr<RoutineRunnerComponent::Handover> _handover;
    std::atomic<std::uint64_t> _nextRoutineId{0};
    std::unordered_map<std::uint64_t, engine::Coroutine> _routines;  // main thread only
    std::vector<Action> _invokes;                                    // main thread only
};

}  // namespace kor
