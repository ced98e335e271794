// One input event as a mouse, touch screen or keyboard would give it, in engine terms, for a backend
// to feed through its own event path (Backend::InjectInput): a scripted run then drives the game
// exactly as a player's device does. Positions are engine screen pixels from the bottom-left corner.
#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

struct InjectedInput {
    enum class Kind { MouseMove, MouseDown, MouseUp, Wheel, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Text };

    Kind Type = Kind::MouseMove;
    Vector2 Position;     // mouse and touch events
    int Button = 0;       // MouseDown/MouseUp: 0 left, 1 right, 2 middle
    int Finger = 0;       // touch events: the device's finger number
    Vector2 Scroll;       // Wheel: steps to the right and away from the user
    KeyCode Key = KeyCode::None;  // KeyDown/KeyUp
    std::string Typed;            // Text: UTF-8 as the platform's text input delivers it
};

}  // namespace engine
