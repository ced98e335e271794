// Key input (static facade). The backend reports key changes while it polls its events at the start
// of a frame; during the frame GetKeyDown/GetKeyUp tell what changed in this frame and GetKey what is
// held. Pointer input belongs to the event system.
#pragma once

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    // Went down (up) in this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Backend: a key went down or up (repeats of a held key are ignored).
    static void ReportKey(KeyCode key, bool down);

    // Text typed in this frame (UTF-8), as the platform's text input composed it; empty while no
    // text field has switched text input on.
    static const std::string& TypedText();
    // Backend: text the platform's text input delivered.
    static void ReportTypedText(std::string_view utf8);

    // The frame's start: forgets which keys changed in the last frame.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
