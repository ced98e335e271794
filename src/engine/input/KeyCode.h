// Keys the game reads. Escape is also the back key of an Android device.
#pragma once

namespace engine {

enum class KeyCode {
    None = 0,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F2,
    F3,
    F4,
    Delete,
    Home,
    End,
    Shift,  // either shift key
    Count  // number of key codes
};

}  // namespace engine
