// The screen (static facade): size in pixels and density, as the backend reports them, the safe
// area (the part not covered by notches, rounded corners or system bars), and how soon the device
// may dim the screen.
#pragma once

#include "engine/render/Rect.h"

namespace engine {

enum class SleepTimeout : int { NeverSleep = -1, SystemSetting = -2 };

class Screen {
public:
    static int Width();
    static int Height();
    // Dots per inch; 0 when the device does not report it.
    static float Dpi();
    // The safe area in pixels, (x, y) its lower-left corner: the whole screen unless the backend
    // reported a smaller one.
    static Rect SafeArea();

    // Seconds of inactivity before the screen dims, or a SleepTimeout value (-1: never).
    static int SleepTimeoutSeconds();
    static void SetSleepTimeout(int seconds);
    static void SetSleepTimeout(SleepTimeout timeout) { SetSleepTimeout(static_cast<int>(timeout)); }

    // Backend: the window or device resolution and density.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    // Backend (and tests): the safe area; an empty rectangle goes back to the whole screen.
    static void SetSafeArea(Rect area);

    // 1280 x 720, 0 DPI, the whole screen safe, system sleep setting.
    static void Reset();
};

}  // namespace engine
