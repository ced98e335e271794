// One step of a play script, as read from its line (see PlayScript for the format).
#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

// Where a pointer step acts: a screen position (pixels from the top-left corner, as in a screenshot,
// or percentages of the screen's width and height) or a cell of the game's grid.
struct PlayPoint {
    bool Grid = false;
    // "object NAME": where that object shows (empty: the coordinates or the grid cell).
    std::string Object;
    // "target": where the game's current target stands (see PlayTarget).
    bool Target = false;
    float X = 0.0f;
    float Y = 0.0f;
    bool XPercent = false;
    bool YPercent = false;
    int U = 0;
    int V = 0;
};

struct PlayStep {
    enum class Kind { Wait, WaitUntil, Tap, Drag, Key, Type, Wheel, Screenshot, Expect, Pointer, Measure, Server, Setting, Pause, Quit };

    Kind Type = Kind::Wait;
    int Line = 0;
    std::string Text;  // the step as written, without its comment
    int Frames = 0;    // Wait: frames to let pass; Drag: frames the pointer moves for
    PlayPoint From;    // Tap, Drag, Wheel (when HasPoint)
    PlayPoint To;      // Drag
    bool HasPoint = false;
    KeyCode Key = KeyCode::None;
    std::string Typed;  // Type: the text typed into the focused text field
    float Scroll = 0.0f;  // Wheel: steps away from the user (negative: towards)
    std::string FileName;  // Screenshot: a plain file name ending in ".png"
    std::string Check;     // Expect, WaitUntil: a PlayChecks name
    std::vector<std::string> Arguments;
    bool Negated = false;  // "not": the check must not hold
    bool Touch = false;    // Pointer: taps and drags after it touch (true) or click (false)
    bool Paused = false;   // Pause: to the background (true, "pause") or back from it (false, "resume")
    std::string Span;      // Measure: the name of the span of frames it begins; empty: it ends the running one
    std::string Operation;  // Server: the control operation ("refuse" posts to /_control/refuse)
    std::string Body;       // Server: its JSON body, made of the step's NAME=VALUE words
    std::string SettingKey;    // Setting: the setting it sets from here on
    std::string SettingValue;  // Setting: its value (may be empty)
};

}  // namespace engine
