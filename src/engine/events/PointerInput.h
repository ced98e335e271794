// Mouse and touch input (static facade), read by the event system's input module. The backend (or a
// test) reports platform events as they come; each frame applies the reports queued since the last
// one when first read, so every reader of a frame sees the same state. A button or finger changes
// at most once per frame: a press and release reported together show as pressed in one frame and
// released in the next, so no tap is lost. Reports that no reader saw in the frame after them (no
// event system was running) only update the state: they are never delivered late. Screen positions
// are pixels from the bottom-left corner.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    Vector2 Position;
    Vector2 DeltaPosition;
    TouchPhase Phase = TouchPhase::Began;
};

class PointerInput {
public:
    static constexpr int MouseButtons = 3;  // 0 left, 1 right, 2 middle

    // Backend reports.
    static void ReportMouseMove(Vector2 position);
    static void ReportMouseButton(int button, bool down, Vector2 position);
    static void ReportScroll(Vector2 delta);
    // Began, Moved, Ended or Canceled; a finger id is reused only after its Ended or Canceled.
    static void ReportTouch(int fingerId, TouchPhase phase, Vector2 position);

    // This frame's state.
    static bool MousePresent();
    static Vector2 MousePosition();
    static Vector2 MouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Fingers on the screen this frame, in the order they touched down (ended ones last appear with
    // the phase Ended or Canceled).
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    static bool TouchSupported();
    static void SetTouchSupported(bool supported);

    // No pointer state, nothing queued (Engine::Reset does this too).
    static void Reset();
};

}  // namespace engine
