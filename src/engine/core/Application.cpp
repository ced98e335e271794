/*
 * Holds the run's global state in one static object that the facade's functions read and change.
 * Quit and Fail only raise flags and return; stopping is up to whoever polls IsQuitRequested. The
 * pause and focus notifications record the new state, then broadcast it through the World. The
 * data path has a mutex and the build flag is atomic; the other fields are plain, so their use
 * from several threads would need synchronising.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct ApplicationState {
    bool quitRequested = false;
    int exitCode = 0;
    std::string fatalErrorMessage;
    bool quitting = false;
    bool paused = false;
    bool focused = true;
    std::atomic<bool> developmentBuild{false};
    std::mutex pathMutex;  // the data path is read by save code on other threads
    std::filesystem::path dataPath;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// A variable that is set but empty counts as unset. KOR5_DATA_DIR is used exactly as given, while
// XDG_DATA_HOME=/x gives /x/kor5. With none of the three set, the folder falls under the current
// directory.
std::filesystem::path DefaultDataPath() {
    if (const char* dir = std::getenv("KOR5_DATA_DIR"); dir != nullptr && *dir != '\0') return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "kor5";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "kor5";
    }
    return std::filesystem::current_path() / "kor5-data";
}

}  // namespace

void Application::Quit() { State().quitRequested = true; }

void Application::Fail(const std::string& message) {
    Log::Error(message);
    ApplicationState& state = State();
    // A later failure is still logged but does not replace the stored message.
    if (state.fatalErrorMessage.empty()) state.fatalErrorMessage = message;
    state.exitCode = 1;
    state.quitRequested = true;
}

int Application::ExitCode() { return State().exitCode; }
// The reference is to the live string, which Reset clears: copy it to keep it longer.
const std::string& Application::FatalErrorMessage() { return State().fatalErrorMessage; }
bool Application::IsQuitRequested() { return State().quitRequested; }
bool Application::IsQuitting() { return State().quitting; }
void Application::SetQuitting(bool quitting) { State().quitting = quitting; }

void Application::NotifyPause(bool paused) {
    // Stored before the broadcast, so a component asking IsPaused in its callback gets the new
    // value.
    State().paused = paused;
    detail::World::Get().Broadcast([paused](Component& c) { detail::World::CallPause(c, paused); });
}

void Application::NotifyFocus(bool focused) {
    State().focused = focused;
    detail::World::Get().Broadcast([focused](Component& c) { detail::World::CallFocus(c, focused); });
}

void Application::NotifyLowMemory() {
    detail::World::Get().Broadcast([](Component& c) { detail::World::CallLowMemory(c); });
}

bool Application::IsPaused() { return State().paused; }
bool Application::IsFocused() { return State().focused; }

std::filesystem::path Application::PersistentDataPath() {
    ApplicationState& state = State();
    {
        // The path is copied out under the lock, so a later setter cannot change what the caller
        // holds.
        std::lock_guard lock(state.pathMutex);
        if (!state.dataPath.empty()) return state.dataPath;
    }
    return DefaultDataPath();
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    ApplicationState& state = State();
    std::lock_guard lock(state.pathMutex);
    state.dataPath = std::move(path);
}

bool Application::IsDevelopmentBuild() { return State().developmentBuild; }
void Application::SetDevelopmentBuild(bool development) { State().developmentBuild = development; }

void Application::Reset(bool resetSettings) {
    ApplicationState& state = State();
    state.quitRequested = false;
    state.exitCode = 0;
    state.fatalErrorMessage.clear();
    state.quitting = false;
    state.paused = false;
    state.focused = true;
    if (resetSettings) {
        state.developmentBuild = false;
        // The setter locks pathMutex itself, so Reset must not hold it here: std::mutex is not
        // recursive.
        SetPersistentDataPath({});
    }
}

}  // namespace engine
