/*
 * Runs work directly when called on the main thread and otherwise parks it in the handover queues,
 * which Update empties once per frame. Entries that came through the owning runner go back to it
 * so that it can record them; the rest start here as plain coroutines or ActionInvoker schedules.
 * Release shuts this down in order: running work first, then the flag and the owner link, then the
 * queues, and the scene object last.
 */
#include "foundation/routines/RoutineRunnerComponent.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "foundation/routines/ActionInvoker.h"
#include "foundation/routines/RoutineRunner.h"

namespace kor {

RoutineRunnerComponent::RoutineRunnerComponent(RoutineRunner* owner) : _owner(owner) {
    // Written once, before the handover is shared with the runner, so other threads can compare
    // against it without a lock.
    _handover->MainThreadId = std::this_thread::get_id();
}

RoutineRunnerComponent::~RoutineRunnerComponent() {
    // Destroyed by the engine without Release (its teardown): later hand-overs are refused too.
    _handover->Destroyed = true;
}

void RoutineRunnerComponent::Awake() { engine::Object::DontDestroyOnLoad(GetGameObject()); }

bool RoutineRunnerComponent::IsOnMainThread() const {
    return std::this_thread::get_id() == _handover->MainThreadId;
}

void RoutineRunnerComponent::RunCoroutine(engine::Routine routine) {
    if (IsOnMainThread()) {
        StartCoroutine(std::move(routine));
        return;
    }
    std::lock_guard lock(_handover->PendingRoutinesLock);
    // Id 0 marks a routine no runner tracks, as runner ids start at 1. It is started without the
    // runner's Wrap, so it gets no same-frame continuation after a finished wait.
    _handover->PendingRoutines.push_back({std::move(routine), 0});
}

void RoutineRunnerComponent::RunInvoke(Action action, float time, bool realTime) {
    if (IsOnMainThread()) {
        ActionInvoker::Invoke(*this, std::move(action), time, realTime);
        return;
    }
    std::lock_guard lock(_handover->PendingInvokesLock);
    // The final false keeps a direct call out of the owner's list of actions. The runner itself
    // calls this on the main thread after listing the action, and so takes the branch above.
    _handover->PendingInvokes.push_back({std::move(action), time, std::nullopt, realTime, false});
}

void RoutineRunnerComponent::RunInvokeRepeating(Action action, float time, float repeatRate, bool realTime) {
    if (IsOnMainThread()) {
        ActionInvoker::InvokeRepeating(*this, std::move(action), time, repeatRate, realTime);
        return;
    }
    std::lock_guard lock(_handover->PendingInvokesLock);
    _handover->PendingInvokes.push_back({std::move(action), time, repeatRate, realTime, false});
}

void RoutineRunnerComponent::Release() {
    StopAllCoroutines();
    // Set before the queues are emptied, so a runner call that tests the flag from here on is
    // refused instead of queueing work.
    _handover->Destroyed = true;
    _owner = nullptr;
    {
        // The two locks are taken one after the other and never nested, so no lock order has to be
        // kept between them.
        std::lock_guard lock(_handover->PendingRoutinesLock);
        _handover->PendingRoutines.clear();
    }
    {
        std::lock_guard lock(_handover->PendingInvokesLock);
        _handover->PendingInvokes.clear();
    }
    engine::Object::Destroy(GetGameObject());
}

void RoutineRunnerComponent::Update() {
    // One lock at a time: routines first, then actions.
    DrainPendingRoutines();
    // Its queue is swapped out only after the routines have started, so an action handed over by
    // another thread in the meantime is still scheduled in this Update, while a routine handed
    // over then waits for the next one.
    DrainPendingInvokes();
}

void RoutineRunnerComponent::DrainPendingRoutines() {
    std::deque<Handover::PendingRoutine> pending;
    {
        std::lock_guard lock(_handover->PendingRoutinesLock);
        pending.swap(_handover->PendingRoutines);
    }
    // Started outside the lock: a first step may hand over more work, which waits for the next frame.
    for (Handover::PendingRoutine& entry : pending) {
        // Checked for each entry because the first step of an earlier routine may have released
        // the runner; the remaining entries are then dropped with the local queue.
        if (Destroyed()) return;
        if (entry.RunnerId != 0) {
            // The id already given to the caller travels with the routine, so the runner files it
            // under the same number.
            if (_owner != nullptr) _owner->StartOnMainThread(entry.RunnerId, std::move(entry.Routine));
        } else {
            StartCoroutine(std::move(entry.Routine));
        }
    }
}

void RoutineRunnerComponent::DrainPendingInvokes() {
    std::deque<PendingInvoke> pending;
    {
        std::lock_guard lock(_handover->PendingInvokesLock);
        pending.swap(_handover->PendingInvokes);
    }
    // Scheduling only starts the wait, so the actions themselves do not run inside this loop.
    for (PendingInvoke& entry : pending) {
        if (Destroyed()) return;
        if (entry.ThroughRunner) {
            if (_owner == nullptr) continue;
            if (entry.RepeatRate)
                _owner->InvokeRepeatingOnMainThread(std::move(entry.Action), entry.Time, *entry.RepeatRate,
                                                    entry.RealTime);
            else
                _owner->InvokeOnMainThread(std::move(entry.Action), entry.Time, entry.RealTime);
        } else if (entry.RepeatRate) {
            // The test is whether a rate is present, not its value: a rate of 0 still makes a
            // repeating action, and only an absent one means a single run.
            ActionInvoker::InvokeRepeating(*this, std::move(entry.Action), entry.Time, *entry.RepeatRate,
                                           entry.RealTime);
        } else {
            ActionInvoker::Invoke(*this, std::move(entry.Action), entry.Time, entry.RealTime);
        }
    }
}

}  // namespace kor
