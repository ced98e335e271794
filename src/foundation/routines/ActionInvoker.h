// The process-wide scheduler of delayed, next-frame and repeating actions. Each schedule runs as a
// routine on a host component (and ends with it); an action has at most one schedule, keyed by the
// action itself: two callbacks bound to the same object and member function are the same action.
// Scheduling an action again replaces its schedule and stops the routine of the replaced one.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "foundation/messaging/Callback.h"

namespace kor {

class ActionInvoker {
public:
    using Action = Callback<void()>;

    ActionInvoker() = delete;

    // Runs the action once after `time` seconds (real seconds when `realtime`, else scaled).
    static void Invoke(engine::Component& component, Action action, float time, bool realtime);
    // Runs the action once, in the next frame.
    static void InvokeNextFrame(engine::Component& component, Action action);
    // Runs the action after `time` seconds and then every `repeatRate` seconds until cancelled.
    static void InvokeRepeating(engine::Component& component, Action action, float time, float repeatRate,
                                bool realtime);
    // Whether the action has a schedule (on any host) whose routine still runs.
    static bool IsInvoking(const engine::Component& component, const Action& action);
    // Removes the action's schedule and stops its routine when it runs on `component`. A routine on
    // another host wakes up, finds its schedule gone and ends without calling the action.
    static void CancelInvoke(engine::Component& component, const Action& action);

    // A readable name for an action in log messages.
    static std::string Describe(const Action& action);

private:
    enum class Kind { Once, NextFrame, Repeating };

    struct Entry {
        engine::Handle<engine::Component> Host;
        engine::Coroutine Routine;
        std::uint64_t Serial = 0;
    };

    // The schedule of every action, by the action's identity.
    static std::unordered_map<CallbackIdentity, Entry>& InvokeMethods();
    // The action's schedule; one whose routine no longer runs (its host is gone) is dropped.
    static std::unordered_map<CallbackIdentity, Entry>::iterator FindLive(const CallbackIdentity& identity);
    static void Schedule(engine::Component& component, Action action, Kind kind, float time, float repeatRate,
                         bool realtime);
    static engine::Routine Run(Action action, std::uint64_t serial, Kind kind, float time, float repeatRate,
                               bool realtime);
    static bool IsCurrent(const Action& action, std::uint64_t serial);
};

}  // namespace kor
