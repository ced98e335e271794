#include "engine/core/Screen.h"

#include <atomic>

namespace engine {
namespace {

// The backend writes these on the main thread; other threads may read them.
struct ScreenState {
    std::atomic<int> width{1280};
    std::atomic<int> height{720};
    std::atomic<float> dpi{0.0f};
    std::atomic<int> sleepTimeout{static_cast<int>(SleepTimeout::SystemSetting)};
};

ScreenState& State() {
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

void Screen::Reset() {
    SetResolution(1280, 720);
    SetDpi(0.0f);
    SetSleepTimeout(SleepTimeout::SystemSetting);
}

}  // namespace engine
