/*
 * Keeps the reported screen values in one shared state that the static functions read and write,
 * with atomics for the single numbers and a mutex for the safe area.
 */
#include "engine/core/Screen.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {

// The backend writes these on the main thread; other threads may read them.
struct ScreenState {
    std::atomic<int> width{1280};
    std::atomic<int> height{720};
    std::atomic<float> dpi{0.0f};
    std::atomic<int> sleepTimeout{static_cast<int>(SleepTimeout::SystemSetting)};
    // A rectangle has several fields, so the lock keeps a reader from seeing half of an update.
    std::mutex safeAreaMutex;
    Rect safeArea;  // empty: the whole screen
};

ScreenState& State() {
    // Built on first use, so it is ready whichever function is called first.
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
int Screen::SleepTimeoutSeconds() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }

void Screen::SetResolution(int width, int height) {
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) { State().dpi = dpi; }

Rect Screen::SafeArea() {
    ScreenState& state = State();
    std::lock_guard lock(state.safeAreaMutex);
    // The fallback is worked out on each read, so it follows later resolution changes: after Reset
    // it is 0, 0, 1280, 720.
    if (state.safeArea.width <= 0 || state.safeArea.height <= 0)
        return {0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
    return state.safeArea;
}

void Screen::SetSafeArea(Rect area) {
    ScreenState& state = State();
    std::lock_guard lock(state.safeAreaMutex);
    state.safeArea = area;
}

void Screen::Reset() {
    SetResolution(1280, 720);
    SetDpi(0.0f);
    SetSafeArea({});
    SetSleepTimeout(SleepTimeout::SystemSetting);
}

}  // namespace engine
