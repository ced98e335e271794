#include "foundation/routines/ActionInvoker.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace kor {

namespace {

engine::Yield Wait(float seconds, bool realtime) {
    return realtime ? engine::WaitForSecondsRealtime(seconds) : engine::WaitForSeconds(seconds);
}

}  // namespace

std::unordered_map<CallbackIdentity, ActionInvoker::Entry>& ActionInvoker::InvokeMethods() {
    // Never destroyed: routines torn down with the engine at exit may still look at it.
    static auto* invokeMethods = new std::unordered_map<CallbackIdentity, Entry>();
    return *invokeMethods;
}

std::string ActionInvoker::Describe(const Action& action) {
    const CallbackIdentity& identity = action.Identity();
    if (identity.target == nullptr) return "function #" + std::to_string(identity.id);
    int status = 0;
    const char* mangled = identity.methodType.name();
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    char target[32];
    std::snprintf(target, sizeof target, "%p", identity.target);
    return std::string(status == 0 && demangled ? demangled.get() : mangled) + " on " + target;
}

auto ActionInvoker::FindLive(const CallbackIdentity& identity)
    -> std::unordered_map<CallbackIdentity, Entry>::iterator {
    auto& invokeMethods = InvokeMethods();
    auto found = invokeMethods.find(identity);
    // A schedule whose routine has ended with its host can never run its action: it is none.
    if (found != invokeMethods.end() && !found->second.Routine.IsRunning()) {
        invokeMethods.erase(found);
        return invokeMethods.end();
    }
    return found;
}

bool ActionInvoker::IsCurrent(const Action& action, std::uint64_t serial) {
    auto& invokeMethods = InvokeMethods();
    auto found = invokeMethods.find(action.Identity());
    return found != invokeMethods.end() && found->second.Serial == serial;
}

engine::Routine ActionInvoker::Run(Action action, std::uint64_t serial, Kind kind, float time, float repeatRate,
                                   bool realtime) {
    if (kind == Kind::NextFrame)
        co_yield engine::NextFrame();
    else
        co_yield Wait(time, realtime);

    if (kind != Kind::Repeating) {
        // Only this routine's own schedule runs the action: a schedule that was cancelled (or
        // cancelled and made anew) in the meantime is not this routine's to run.
        if (!IsCurrent(action, serial)) co_return;
        InvokeMethods().erase(action.Identity());
        action();
        co_return;
    }
    while (IsCurrent(action, serial)) {
        action();
        co_yield Wait(repeatRate, realtime);
    }
}

void ActionInvoker::Schedule(engine::Component& component, Action action, Kind kind, float time, float repeatRate,
                             bool realtime) {
    static std::uint64_t nextSerial = 0;
    auto& invokeMethods = InvokeMethods();
    const CallbackIdentity identity = action.Identity();

    if (auto found = FindLive(identity); found != invokeMethods.end()) {
        engine::Log::Warning("[ActionInvoker] Overriding enumerator for action '" + Describe(action) + "'.");
        // The replaced schedule must not go on running next to the new one, or a repeating action
        // would run twice per period.
        Entry replaced = std::move(found->second);
        invokeMethods.erase(found);
        if (engine::Component* host = replaced.Host.Get()) host->StopCoroutine(replaced.Routine);
    }

    const std::uint64_t serial = ++nextSerial;
    invokeMethods[identity] = Entry{engine::Handle<engine::Component>(component), engine::Coroutine(), serial};
    engine::Coroutine routine =
        component.StartCoroutine(Run(std::move(action), serial, kind, time, repeatRate, realtime));
    // The first step only waits, so the entry is still this schedule's.
    if (auto found = invokeMethods.find(identity); found != invokeMethods.end() && found->second.Serial == serial) {
        if (routine.IsRunning())
            found->second.Routine = routine;
        else
            invokeMethods.erase(found);  // the host refused the routine: nothing is scheduled
    }
}

void ActionInvoker::Invoke(engine::Component& component, Action action, float time, bool realtime) {
    Schedule(component, std::move(action), Kind::Once, time, 0.0f, realtime);
}

void ActionInvoker::InvokeNextFrame(engine::Component& component, Action action) {
    Schedule(component, std::move(action), Kind::NextFrame, 0.0f, 0.0f, false);
}

void ActionInvoker::InvokeRepeating(engine::Component& component, Action action, float time, float repeatRate,
                                    bool realtime) {
    Schedule(component, std::move(action), Kind::Repeating, time, repeatRate, realtime);
}

bool ActionInvoker::IsInvoking(const engine::Component& /*component*/, const Action& action) {
    return FindLive(action.Identity()) != InvokeMethods().end();
}

void ActionInvoker::CancelInvoke(engine::Component& component, const Action& action) {
    auto& invokeMethods = InvokeMethods();
    auto found = FindLive(action.Identity());
    if (found == invokeMethods.end()) return;
    Entry entry = std::move(found->second);
    invokeMethods.erase(found);
    if (entry.Host.Get() == &component) component.StopCoroutine(entry.Routine);
}

}  // namespace kor
