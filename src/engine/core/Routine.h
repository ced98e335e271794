// Resumable routines: C++20 coroutines that yield wait instructions.
//
//   engine::Routine FadeOut(CanvasGroup& group, float duration) {
//       for (float t = 0; t < duration; t += engine::Time::DeltaTime()) {
//           group.SetAlpha(std::max(0.0f, 1 - t / duration));
//           co_yield engine::NextFrame();
//       }
//   }
//   host.StartCoroutine(FadeOut(group, 0.5f));   // first step runs now, then once per frame
//
// A Routine owns its coroutine frame: destroying it destroys the coroutine. It can be run by a
// component (Component::StartCoroutine) or stepped by hand: MoveNext() runs it to its next yield
// (false when the body has ended) and Current() is the instruction it yielded. Step(phase) applies
// the engine's own waiting rules, for code that keeps routines of its own.
//
// What a routine can yield:
//   NextFrame() or nullptr                 resumes in the next frame, after Update
//   WaitForSeconds(s)                      after s seconds of scaled time (Time::ScaledTime)
//   WaitForSecondsRealtime(s)              after s seconds of real time (Time::RealtimeSinceStartup)
//   WaitForEndOfFrame()                    at the end of this frame, after rendering
//   WaitUntil(predicate), WaitWhile(...)   polled once per frame, after Update
//   a CustomYieldInstruction (by value, owned; or WaitUntil(object&) which does not own it)
//   a Routine, or WaitFor(Routine)         runs the nested routine (its first step at once) and
//                                          resumes in the step in which it ends
//   an AsyncOperationPtr, or WaitFor(op)   resumes in the first frame after the operation is done
//   a Coroutine handle                     resumes in the first frame after the one that routine
//                                          ended (or was stopped) in
// Waits other than the nested routine and the end of frame never resume in the frame they were
// yielded in.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Coroutine.h"
#include "engine/core/CustomYieldInstruction.h"

namespace engine {

enum class YieldKind : std::uint8_t {
    None,             // nothing yielded yet (or the routine ended)
    NextFrame,
    Seconds,          // scaled time
    SecondsRealtime,  // real time
    EndOfFrame,
    Custom,           // CustomYieldInstruction
    Until,            // predicate becomes true
    While,            // predicate becomes false
    Routine,          // nested routine
    Operation,        // AsyncOperation
    Coroutine,        // another running routine
};

// Where the engine's frame resumes routines.
enum class RoutinePhase : std::uint8_t { AfterUpdate, EndOfFrame };

class Yield;

class Routine {
public:
    struct promise_type;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Has a coroutine frame (a default-constructed or moved-from routine has none).
    bool IsValid() const { return static_cast<bool>(_handle); }
    // The body has ended (returned or threw); also true for an invalid routine.
    bool IsDone() const;

    // Runs the body up to its next yield. Returns false when it ended instead. An exception thrown
    // in the body ends the routine and propagates out of here.
    bool MoveNext();
    // The last yielded instruction (kind None before the first step and after the end).
    const Yield& Current() const;
    Yield& Current();

    // The engine's stepping: resumes the routine when its current wait is over in this phase (a
    // nested routine is stepped by the same rules). Returns false once the routine has ended.
    // Exceptions from the body propagate.
    bool Step(RoutinePhase phase);
    // The first step: MoveNext, plus starting a yielded nested routine at once. Returns false when
    // the routine ended already.
    bool Start();
    // Whether a step in the end-of-frame pass could resume it: its innermost wait is the end of the
    // frame, a nested routine that already ended, or nothing yet. The engine's frame skips that pass
    // for routines that cannot.
    bool MayResumeAtEndOfFrame() const;

    // The engine frame calls this as its end-of-frame pass begins: end-of-frame waits yielded before
    // it resume in that pass, those yielded during it in the next one.
    static void BeginEndOfFramePass();

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    // After a step: starts yielded nested routines and resumes past ones that already ended.
    bool Settle();
    bool Resume();
    bool WaitOver(RoutinePhase phase);

    std::coroutine_handle<promise_type> _handle;
};

class Yield {
public:
    Yield() = default;

    YieldKind Kind() const { return _kind; }
    // Seconds and SecondsRealtime: the duration, and the time (scaled or real) at which it is over.
    float Seconds() const { return _seconds; }
    double Deadline() const { return _deadline; }
    // Time::FrameCount() when the instruction was yielded.
    std::int64_t Frame() const { return _frame; }

    CustomYieldInstruction* Instruction() const;
    const std::function<bool()>* Predicate() const { return std::get_if<std::function<bool()>>(&_payload); }
    engine::Routine* Nested() { return std::get_if<engine::Routine>(&_payload); }
    const engine::Routine* Nested() const { return std::get_if<engine::Routine>(&_payload); }
    AsyncOperation* Operation() const;
    const engine::Coroutine* WaitedCoroutine() const { return std::get_if<engine::Coroutine>(&_payload); }

private:
    friend struct Routine::promise_type;
    friend class Routine;
    friend Yield NextFrame();
    friend Yield WaitForSeconds(float seconds);
    friend Yield WaitForSecondsRealtime(float seconds);
    friend Yield WaitForEndOfFrame();
    friend Yield WaitUntil(std::function<bool()> predicate);
    friend Yield WaitWhile(std::function<bool()> predicate);
    friend Yield WaitUntil(CustomYieldInstruction& instruction);
    friend Yield WaitUntil(std::shared_ptr<CustomYieldInstruction> instruction);
    friend Yield WaitFor(engine::Routine routine);
    friend Yield WaitFor(AsyncOperationPtr operation);
    friend Yield WaitFor(engine::Coroutine coroutine);

    using Payload = std::variant<std::monostate, std::shared_ptr<CustomYieldInstruction>, std::function<bool()>,
                                 engine::Routine, AsyncOperationPtr, engine::Coroutine>;
    Yield(YieldKind kind, Payload payload) : _kind(kind), _payload(std::move(payload)) {}

    YieldKind _kind = YieldKind::None;
    float _seconds = 0.0f;
    std::int64_t _frame = 0;
    std::int64_t _endOfFramePass = 0;  // end-of-frame passes begun before the yield
    double _deadline = 0.0;
    Payload _payload;
};

// Inline, as every routine yields one of these every frame or so.
inline Yield NextFrame() { return Yield(YieldKind::NextFrame, {}); }
inline Yield WaitForSeconds(float seconds) {
    Yield y(YieldKind::Seconds, {});
    y._seconds = seconds;
    return y;
}
Yield WaitForSecondsRealtime(float seconds);
inline Yield WaitForEndOfFrame() { return Yield(YieldKind::EndOfFrame, {}); }
Yield WaitUntil(std::function<bool()> predicate);
Yield WaitWhile(std::function<bool()> predicate);

// g++ 12 keeps a second, bitwise copy of a lambda (or any aggregate) that is a temporary of a
// co_yield expression in the coroutine frame and destroys both: a predicate written inside the
// co_yield that captures a Handle or a shared_ptr releases it twice (a use after free once the
// object dies). So a predicate that needs destroying is refused as a temporary; name it first:
//   auto targetAlive = [target] { return target.IsAlive(); };
//   co_yield engine::WaitWhile(targetAlive);
// Captures that need no destroying (this, pointers, numbers) may stay inline.
template <class F>
concept DoublyDestroyedPredicate = !std::is_lvalue_reference_v<F> && std::is_invocable_r_v<bool, F&> &&
                                   !std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
template <class F>
    requires DoublyDestroyedPredicate<F>
Yield WaitUntil(F&& predicate) = delete;
template <class F>
    requires DoublyDestroyedPredicate<F>
Yield WaitWhile(F&& predicate) = delete;

// Not owned: the object must outlive the wait.
Yield WaitUntil(CustomYieldInstruction& instruction);
Yield WaitUntil(std::shared_ptr<CustomYieldInstruction> instruction);
Yield WaitFor(Routine routine);
Yield WaitFor(AsyncOperationPtr operation);
Yield WaitFor(Coroutine coroutine);

struct Routine::promise_type {
    Yield current;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    std::suspend_always yield_value(Yield instruction);
    std::suspend_always yield_value(std::nullptr_t) { return yield_value(NextFrame()); }
    std::suspend_always yield_value(Routine nested) { return yield_value(WaitFor(std::move(nested))); }
    std::suspend_always yield_value(Coroutine coroutine) { return yield_value(WaitFor(std::move(coroutine))); }
    template <class Op>
        requires std::convertible_to<Op, AsyncOperationPtr>
    std::suspend_always yield_value(Op&& operation) {
        return yield_value(WaitFor(AsyncOperationPtr(std::forward<Op>(operation))));
    }
    // A wait object yielded by value is moved into the routine and owned by it.
    template <class T>
        requires(std::derived_from<std::remove_cvref_t<T>, CustomYieldInstruction> &&
                 !std::is_lvalue_reference_v<T>)
    std::suspend_always yield_value(T&& instruction) {
        return yield_value(WaitUntil(std::shared_ptr<CustomYieldInstruction>(
            std::make_shared<std::remove_cvref_t<T>>(std::forward<T>(instruction)))));
    }
};

}  // namespace engine
