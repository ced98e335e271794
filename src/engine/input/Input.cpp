/*
 * Keeps one shared InputState: the held keys, plus the key changes and typed text of the current
 * frame. BeginFrame must run before a frame's reports, because it clears the changes and the text;
 * held keys carry over.
 */
#include "engine/input/Input.h"

#include <array>

namespace engine {
namespace {

constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::Count);

struct InputState {
    std::array<bool, KeyCount> held{};
    std::array<bool, KeyCount> down{};
    std::array<bool, KeyCount> up{};
    std::string typed;
};

InputState& State() {
    static InputState state;
    return state;
}

// Values outside the enum, negative ones included, land on the None slot, which ReportKey never
// writes.
std::size_t Index(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < KeyCount ? index : 0;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return key != KeyCode::None && State().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && State().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::None && State().up[Index(key)]; }

// A press and release within one frame leave both the down and up flags set, with the key not
// held.
void Input::ReportKey(KeyCode key, bool down) {
    if (key == KeyCode::None || Index(key) == 0) return;
    InputState& state = State();
    const std::size_t index = Index(key);
    if (state.held[index] == down) return;  // a repeat
    state.held[index] = down;
    (down ? state.down : state.up)[index] = true;
}

void Input::BeginFrame() {
    InputState& state = State();
    state.down.fill(false);
    state.up.fill(false);
    state.typed.clear();
}

const std::string& Input::TypedText() { return State().typed; }

void Input::ReportTypedText(std::string_view utf8) { State().typed.append(utf8); }

void Input::Reset() { State() = InputState{}; }

}  // namespace engine
