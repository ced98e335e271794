// Components for the engine tests: a probe that records each lifecycle call into a shared journal.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine::test {

using Journal = std::vector<std::string>;

// Journals the lifecycle calls it overrides under its tag and then runs the matching hook, if that
// call has one. Several probes can share one journal, so a test can check the order of calls
// across components as well as within one.
class Probe : public Component {
public:
    Probe(Journal& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}

    // Runs in Update when set (tests put actions into the frame).
    std::function<void(Probe&)> onUpdate;
    // The hooks run after their journal entry is written, so anything an action sets off is
    // journaled behind the call that caused it.
    std::function<void(Probe&)> onAwake;
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onDestroy;
    int updates = 0;

    using Component::SetReceivesFrameCalls;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        // Raised before the hook runs, so onUpdate reads 1 during the first update.
        ++updates;
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnLowMemory() override { Note("LowMemory"); }

private:
    void Note(const std::string& what) { _journal.push_back(_tag + "." + what); }

    // Held by reference, so the journal must outlive the probe: OnDestroy still writes to it.
    Journal& _journal;
    std::string _tag;
};

// The journal entries of one tag, without the tag.
inline std::vector<std::string> Calls(const Journal& journal, const std::string& tag) {
    std::vector<std::string> result;
    // The dot belongs to the prefix, so tag "a" does not pick up "ab.Awake".
    const std::string prefix = tag + ".";
    for (const auto& entry : journal) {
        // Searching backwards from position 0 can match at the start only, which makes this a
        // prefix test.
        if (entry.rfind(prefix, 0) == 0) result.push_back(entry.substr(prefix.size()));
    }
    return result;
}

}  // namespace engine::test
