/*
 * StartCoroutine, Invoke and InvokeRepeating split by thread: on the main thread they pass their
 * work straight on, while elsewhere they queue an entry in the shared handover, which the
 * component's Update later feeds back into the matching OnMainThread method. A started routine
 * runs inside Wrap, which steps it, passes its open waits to the engine and takes it out of
 * _routines when it ends. Delayed actions go through the component to ActionInvoker, with _invokes
 * as this runner's own list of them. Wrap and the one-shot wrapper keep using this object, so
 * Release has to stop them before the runner goes away.
 */
#include "foundation/routines/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/routines/ActionInvoker.h"

namespace kor {

namespace {

// A wait object whose test already says the wait is over: the routine need not lose a frame on it.
bool IsSatisfiedWait(const engine::Yield& yielded) {
    // Until is over once its predicate is true, While once its predicate is false, so a predicate
    // returning true ends the first and prolongs the second. A missing instruction or predicate
    // counts as not over and is left to the engine. The test really calls the predicate, so a
    // predicate with side effects runs here as well.
    switch (yielded.Kind()) {
        case engine::YieldKind::Custom:
            return yielded.Instruction() != nullptr && !yielded.Instruction()->KeepWaiting();
        case engine::YieldKind::Until:
            return yielded.Predicate() != nullptr && (*yielded.Predicate())();
        case engine::YieldKind::While:
            return yielded.Predicate() != nullptr && !(*yielded.Predicate())();
        default:
            return false;
    }
}

engine::Routine EveryFrame(RoutineRunner::FrameAction action) {
    while (true) {
        // Called before the first yield, so the first call falls into the routine's first step. An
        // exception from the action leaves this loop and ends the routine through Wrap.
        action(engine::Time::UnscaledDeltaTime());
        co_yield engine::NextFrame();
    }
}

}  // namespace

RoutineRunner::RoutineRunner(std::string name) : _name(std::move(name)) {
    engine::GameObject& object = engine::GameObject::Create(_name);
    RoutineRunnerComponent& component = object.AddComponent<RoutineRunnerComponent>(this);
    _runner = engine::Handle<RoutineRunnerComponent>(component);
    // The runner keeps its own share of the handover, because the flag, the locks and the thread
    // id must stay readable after the engine has destroyed the component.
    _handover = component.GetHandover();
}

RoutineRunner::~RoutineRunner() { Release(); }

bool RoutineRunner::IsUsable() const {
    // Two separate ends are tested: the handle is empty once the engine has destroyed the
    // component, and Destroyed is already set when Release has run but the object may still exist.
    const RoutineRunnerComponent* runner = _runner.Get();
    return runner != nullptr && !runner->Destroyed();
}

bool RoutineRunner::IsOnMainThread() const { return std::this_thread::get_id() == _handover->MainThreadId; }

std::string RoutineRunner::Describe(std::uint64_t routine) const {
    return _name + " routine #" + std::to_string(routine);
}

RoutineRunner::RoutineId RoutineRunner::StartCoroutine(engine::Routine routine) {
    if (!IsOnMainThread()) {
        // Off the main thread only the handover is consulted, not the component handle or the
        // maps; its atomic flag takes the place of IsUsable.
        if (_handover->Destroyed) {
            engine::Log::Error("RoutineRunner is already destroyed. Cannot start new coroutine.");
            return {};
        }
        // The id is drawn before queueing so the caller gets it immediately, but _routines does
        // not know it until the component's next Update; IsRunning returns false up to then.
        // Counting up before use makes the first id 1, which keeps 0 free for the empty id.
        const std::uint64_t id = ++_nextRoutineId;
        std::lock_guard lock(_handover->PendingRoutinesLock);
        _handover->PendingRoutines.push_back({std::move(routine), id});
        return RoutineId{id};
    }
    if (!IsUsable()) {
        engine::Log::Error("RoutineRunner is already destroyed. Cannot start new coroutine.");
        return {};
    }
    const std::uint64_t id = ++_nextRoutineId;
    StartOnMainThread(id, std::move(routine));
    return RoutineId{id};
}

RoutineRunner::RoutineId RoutineRunner::StartEveryFrame(FrameAction action) {
    return StartCoroutine(EveryFrame(std::move(action)));
}

void RoutineRunner::StartOnMainThread(std::uint64_t id, engine::Routine routine) {
    // Tested again because a handed-over routine arrives here a frame later than the call that
    // queued it.
    if (!IsUsable()) {
        engine::Log::Error("RoutineRunner is already destroyed. Cannot start new coroutine.");
        return;
    }
    // Recorded before the first step, which may already end the routine and finish its entry.
    _routines.emplace(id, engine::Coroutine());
    // This may run the routine's first step before it returns, and that step can start further
    // routines and rehash the map. The entry is therefore looked up afresh below instead of
    // keeping an iterator from the emplace.
    engine::Coroutine wrapper = _runner->StartCoroutine(Wrap(id, std::move(routine)));
    if (auto found = _routines.find(id); found != _routines.end()) {
        if (wrapper.IsRunning())
            found->second = wrapper;
        else
            _routines.erase(found);  // refused by the component, or ended in its first step
    }
}

engine::Routine RoutineRunner::Wrap(std::uint64_t id, engine::Routine routine) {
    std::int64_t frame = engine::Time::FrameCount();
    // Counts finished waits within one frame and restarts when the frame number changes. With a
    // bound of 1000, the first 1000 finished waits in a frame continue directly, and the 1001st is
    // yielded to the engine.
    int satisfiedSteps = 0;
    // The handle is tested before each step, so a routine resumed after its component is gone is
    // not stepped again.
    while (_runner) {
        bool stepped = false;
        std::exception_ptr failure;
        try {
            stepped = routine.MoveNext();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // The routine ends with its error; the engine reports it, and the runner forgets it.
            RoutineFinished(id);
            std::rethrow_exception(failure);
        }
        if (!stepped) break;

        engine::Yield& yielded = routine.Current();
        if (IsSatisfiedWait(yielded)) {
            const std::int64_t now = engine::Time::FrameCount();
            if (now != frame) {
                frame = now;
                satisfiedSteps = 0;
            }
            // A routine that keeps yielding finished waits must not hold the main thread: past the
            // bound it waits for the next frame like any other wait.
            if (++satisfiedSteps <= MaxSatisfiedWaitStepsPerFrame) continue;
        }
        co_yield std::move(yielded);
    }
    RoutineFinished(id);
}

void RoutineRunner::RoutineFinished(std::uint64_t id) {
    if (!_runner)
        engine::Log::Warning("Routine '" + Describe(id) + "' was still running when RoutineRunner got destroyed.");
    if (auto found = _routines.find(id); found != _routines.end())
        _routines.erase(found);
    else
        engine::Log::Warning("Routine '" + Describe(id) + "' finished but was not/no longer scheduled.");
}

void RoutineRunner::StopCoroutine(RoutineId routine) {
    if (!IsUsable()) return;
    auto found = _routines.find(routine.Value);
    if (found == _routines.end()) {
        engine::Log::Warning("Routine '" + Describe(routine.Value) + "' didn't start. Cannot stop it.");
        return;
    }
    // Copied out first, since erasing the entry destroys the map's own coroutine handle.
    const engine::Coroutine wrapper = found->second;
    _routines.erase(found);
    _runner->StopCoroutine(wrapper);
}

void RoutineRunner::Invoke(Action action, float time, bool realtime) {
    if (!IsOnMainThread()) {
        if (_handover->Destroyed) {
            engine::Log::Error("RoutineRunner is already destroyed. Cannot invoke.");
            return;
        }
        std::lock_guard lock(_handover->PendingInvokesLock);
        // The empty repeat rate marks a one-shot action, and the final true sends it back through
        // InvokeOnMainThread, so that _invokes changes on the main thread only. The delay starts
        // counting when the entry is drained, not at this call.
        _handover->PendingInvokes.push_back({std::move(action), time, std::nullopt, realtime, true});
        return;
    }
    InvokeOnMainThread(std::move(action), time, realtime);
}

void RoutineRunner::InvokeOnMainThread(Action action, float time, bool realtime) {
    if (!IsUsable()) {
        engine::Log::Error("RoutineRunner is already destroyed. Cannot invoke.");
        return;
    }
    _invokes.push_back(action);
    // The wrapper drops one matching entry before it calls the action. An action that schedules
    // itself again thus takes the count from 1 to 0 and back to 1, and its new entry is not
    // removed by the run that made it.
    Action wrapper([this, action]() {
        if (auto found = std::find(_invokes.begin(), _invokes.end(), action); found != _invokes.end())
            _invokes.erase(found);
        action();
    });
    _runner->RunInvoke(std::move(wrapper), time, realtime);
}

void RoutineRunner::InvokeRepeating(Action action, float time, float repeatRate, bool realtime) {
    if (!IsOnMainThread()) {
        if (_handover->Destroyed) {
            engine::Log::Error("RoutineRunner is already destroyed. Cannot invoke-repeating.");
            return;
        }
        std::lock_guard lock(_handover->PendingInvokesLock);
        _handover->PendingInvokes.push_back({std::move(action), time, repeatRate, realtime, true});
        return;
    }
    InvokeRepeatingOnMainThread(std::move(action), time, repeatRate, realtime);
}

void RoutineRunner::InvokeRepeatingOnMainThread(Action action, float time, float repeatRate, bool realtime) {
    if (!IsUsable()) {
        engine::Log::Error("RoutineRunner is already destroyed. Cannot invoke-repeating.");
        return;
    }
    // A repeating action is passed on unwrapped, so its entry stays listed between runs until
    // CancelInvoke or Release removes it.
    _invokes.push_back(action);
    _runner->RunInvokeRepeating(std::move(action), time, repeatRate, realtime);
}

void RoutineRunner::CancelInvoke(const Action& action) {
    if (!IsUsable()) return;
    if (auto found = std::find(_invokes.begin(), _invokes.end(), action); found != _invokes.end())
        _invokes.erase(found);
    ActionInvoker::CancelInvoke(*_runner, action);
}

void RoutineRunner::Release() {
    // A second call, such as the destructor's after an explicit Release, finds the handle empty or
    // the flag set and only clears the lists, which are empty by then.
    if (RoutineRunnerComponent* runner = _runner.Get(); runner != nullptr && !runner->Destroyed())
        runner->Release();
    _invokes.clear();
    _routines.clear();
}

}  // namespace kor
