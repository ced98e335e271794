/*
 * Runs coroutines that may wait on time, conditions, operations or other routines. Each yield
 * stamps its wait with the current frame, end-of-frame pass and, for timed waits, a deadline. Step
 * then asks WaitOver whether that wait has ended, resumes the body if so, and lets Settle start
 * nested routines until something really has to wait. Start, Resume, Settle and Step return true
 * while the routine is still running and false once it has ended.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {
namespace {

// Number of the latest end-of-frame pass. A wait yielded during pass 3 is stamped 3 and ends in
// pass 4, so a routine that yields it in a loop runs once per pass.
std::int64_t g_endOfFramePass = 0;  // main thread only

}  // namespace

// --- instructions ------------------------------------------------------------------------------


Yield WaitForSecondsRealtime(float seconds) {
    Yield y(YieldKind::SecondsRealtime, {});
    // Only the length is stored here; the deadline is worked out when the instruction is yielded,
    // so time between building and yielding it does not count.
    y._seconds = seconds;
    return y;
}

Yield WaitUntil(std::function<bool()> predicate) { return Yield(YieldKind::Until, std::move(predicate)); }
Yield WaitWhile(std::function<bool()> predicate) { return Yield(YieldKind::While, std::move(predicate)); }

// The caller keeps ownership, so the instruction must outlive the wait.
Yield WaitUntil(CustomYieldInstruction& instruction) {
    // Aliasing constructor: points at the object without owning it.
    return Yield(YieldKind::Custom, std::shared_ptr<CustomYieldInstruction>(std::shared_ptr<void>(), &instruction));
}

Yield WaitUntil(std::shared_ptr<CustomYieldInstruction> instruction) {
    return Yield(YieldKind::Custom, std::move(instruction));
}

Yield WaitFor(Routine routine) { return Yield(YieldKind::Routine, std::move(routine)); }
Yield WaitFor(AsyncOperationPtr operation) { return Yield(YieldKind::Operation, std::move(operation)); }
Yield WaitFor(Coroutine coroutine) { return Yield(YieldKind::Coroutine, std::move(coroutine)); }

// Null both for a wait of another kind and for an empty pointer; WaitOver takes a null instruction
// as a wait that is over.
CustomYieldInstruction* Yield::Instruction() const {
    const auto* instruction = std::get_if<std::shared_ptr<CustomYieldInstruction>>(&_payload);
    return instruction != nullptr ? instruction->get() : nullptr;
}

AsyncOperation* Yield::Operation() const {
    const auto* operation = std::get_if<AsyncOperationPtr>(&_payload);
    return operation != nullptr ? operation->get() : nullptr;
}

std::suspend_always Routine::promise_type::yield_value(Yield instruction) {
    if (instruction._payload.index() == 0 && current._payload.index() == 0) {
        // The plain waits (next frame, seconds, end of frame) carry nothing to move: the common case,
        // once per routine per frame, without the variant's assignment.
        current._kind = instruction._kind;
        current._seconds = instruction._seconds;
    } else {
        current = std::move(instruction);
    }
    // WaitOver compares this stamp with the frame count to keep a wait from ending in the frame
    // that yielded it.
    current._frame = Time::FrameCount();
    current._endOfFramePass = g_endOfFramePass;
    if (current._kind == YieldKind::Seconds) {
        // A wait of 2 seconds yielded at scaled time 10 ends at the first check with scaled time
        // 12 or later.
        current._deadline = Time::ScaledTime() + current._seconds;
    } else if (current._kind == YieldKind::SecondsRealtime) {
        current._deadline = Time::RealtimeSinceStartup() + current._seconds;
    }
    return {};
}

// --- the routine -------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test a self-move would destroy the routine's own coroutine frame.
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// An empty routine counts as done, which also keeps MoveNext from resuming a null or finished
// handle, both undefined.
bool Routine::IsDone() const { return !_handle || _handle.done(); }

// Runs the body to its next yield or its end, without looking at whether the current wait is over;
// that is up to the callers.
bool Routine::MoveNext() {
    if (IsDone()) return false;
    _handle.resume();
    if (_handle.done()) {
        promise_type& promise = _handle.promise();
        // Release what the last wait held (a nested routine, an operation) as the body has ended.
        promise.current = Yield();
        // The exchange clears the stored exception, so it is thrown once; later calls just return
        // false.
        if (promise.exception) std::rethrow_exception(std::exchange(promise.exception, nullptr));
        return false;
    }
    return true;
}

const Yield& Routine::Current() const {
    static const Yield none;
    return _handle ? _handle.promise().current : none;
}

Yield& Routine::Current() {
    static Yield none;
    if (!_handle) {
        // Reset on each call, because an earlier caller may have changed the shared placeholder.
        none = Yield();
        return none;
    }
    return _handle.promise().current;
}

// Has to run before the routines are stepped in the end-of-frame phase, or waits stamped with the
// current pass number stay blocked.
void Routine::BeginEndOfFramePass() { ++g_endOfFramePass; }

// Follows the chain of nested routines to the innermost wait without running anything. If A waits
// for B and B waits for seconds, the answer is false. It is true when a routine in the chain has
// ended or not started yet, since Step can then go on in any phase.
bool Routine::MayResumeAtEndOfFrame() const {
    const Routine* routine = this;
    while (!routine->IsDone()) {
        const Yield& current = routine->Current();
        if (current.Kind() != YieldKind::Routine) {
            return current.Kind() == YieldKind::EndOfFrame || current.Kind() == YieldKind::None;
        }
        routine = current.Nested();
    }
    return true;
}

bool Routine::Start() {
    if (!MoveNext()) return false;
    return Settle();
}

bool Routine::Resume() {
    if (!MoveNext()) return false;
    return Settle();
}

// Called after the body has yielded. When a nested routine is already done or ends in its first
// step, the outer body goes on within the same call, so a chain of such routines costs no frame.
// An exception from a nested routine leaves through this call to the caller, not into the waiting
// body.
bool Routine::Settle() {
    while (Current().Kind() == YieldKind::Routine) {
        Routine* nested = Current().Nested();
        if (nested->IsDone()) {
            if (!MoveNext()) return false;  // nothing to wait for: go on at once
            continue;
        }
        // A kind of None marks a routine that has not run yet; one with another wait must not be
        // started a second time.
        if (nested->Current().Kind() != YieldKind::None) return true;  // already running: wait
        if (nested->Start()) return true;
        if (!MoveNext()) return false;  // it ended in its first step
    }
    return true;
}

// For a nested routine this is more than a query: it steps that routine, so it may run its body.
bool Routine::WaitOver(RoutinePhase phase) {
    Yield& y = Current();
    switch (y._kind) {
        case YieldKind::Routine:
            // The nested routine follows the same rules; its end releases this one in the same step.
            return !y.Nested()->Step(phase);
        case YieldKind::EndOfFrame:
            return phase == RoutinePhase::EndOfFrame && y._endOfFramePass < g_endOfFramePass;
        default:
            break;
    }
    // The remaining waits end only in the pass after Update and at the earliest one frame after
    // the yield. Even a wait of 0 seconds yielded in frame 7 holds until frame 8.
    if (phase != RoutinePhase::AfterUpdate || y._frame >= Time::FrameCount()) return false;
    switch (y._kind) {
        case YieldKind::None:
        case YieldKind::NextFrame:
            return true;
        case YieldKind::Seconds:
            return Time::ScaledTime() >= y._deadline;
        case YieldKind::SecondsRealtime:
            return Time::RealtimeSinceStartup() >= y._deadline;
        case YieldKind::Custom: {
            CustomYieldInstruction* instruction = y.Instruction();
            return instruction == nullptr || !instruction->KeepWaiting();
        }
        case YieldKind::Until: {
            const auto* predicate = y.Predicate();
            // An empty predicate ends the wait, as calling an empty std::function would throw.
            return !*predicate || (*predicate)();
        }
        case YieldKind::While: {
            const auto* predicate = y.Predicate();
            return !*predicate || !(*predicate)();
        }
        case YieldKind::Operation: {
            AsyncOperation* operation = y.Operation();
            return operation == nullptr || operation->IsDone();
        }
        case YieldKind::Coroutine:
            return y.WaitedCoroutine()->HasEndedBefore(Time::FrameCount());
        default:
            return true;
    }
}

bool Routine::Step(RoutinePhase phase) {
    if (IsDone()) return false;
    // This shortcut gives the same answer as WaitOver for a next-frame wait: still waiting in the
    // frame of the yield, resumed in a later one.
    const Yield& current = _handle.promise().current;
    // The most common wait first: the next frame, in the pass after Update.
    if (current._kind == YieldKind::NextFrame && phase == RoutinePhase::AfterUpdate)
        return current._frame >= Time::FrameCount() || Resume();
    // A routine that has not started takes its first step in whichever phase reaches it.
    if (current._kind == YieldKind::None) return Start();
    if (!WaitOver(phase)) return true;
    return Resume();
}

}  // namespace engine
