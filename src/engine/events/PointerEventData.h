// The state of one pointer (a mouse button or a finger) as the input module tracks it from press to
// release, handed to every pointer handler.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/events/BaseEventData.h"
#include "engine/events/RaycastResult.h"

namespace engine {

class GameObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
public:
    // Mouse pointers have these ids; fingers use their finger ids (0 and up).
    static constexpr int MouseLeftId = -1;
    static constexpr int MouseRightId = -2;
    static constexpr int MouseMiddleId = -3;

    using BaseEventData::BaseEventData;

    int PointerId = 0;
    PointerButton Button = PointerButton::Left;
    Vector2 Position;  // screen pixels, y up
    Vector2 Delta;     // movement since the last frame
    Vector2 PressPosition;
    Vector2 ScrollDelta;
    float ClickTime = 0;  // unscaled time of the last press
    int ClickCount = 0;   // presses in quick succession on the same object
    bool EligibleForClick = false;
    bool Dragging = false;
    bool UseDragThreshold = true;

    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
    Handle<GameObject> PointerEnter;  // the object under the pointer that was told it entered
    std::vector<Handle<GameObject>> Hovered;  // it and its parents, each told of the enter
    Handle<GameObject> PointerPress;     // the object that took the press (down or click handler)
    Handle<GameObject> RawPointerPress;  // the object hit on the press, handler or not
    Handle<GameObject> LastPress;
    Handle<GameObject> PointerDrag;  // the object that handles dragging for this press

    bool IsPointerMoving() const { return Delta.x * Delta.x + Delta.y * Delta.y > 0; }
    bool IsScrolling() const { return ScrollDelta.x * ScrollDelta.x + ScrollDelta.y * ScrollDelta.y > 0; }
};

}  // namespace engine
