#include "engine/events/PointerInput.h"

#include <algorithm>
#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Report {
    enum class Kind { MouseMove, MouseButton, Scroll, Touch } Type;
    int Index = 0;  // button or finger
    bool Down = false;
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Value;
    std::int64_t Frame = 0;  // the frame count when reported
};

struct State {
    std::deque<Report> Queue;
    std::int64_t AppliedFrame = -1;
    bool MousePresent = false;
    bool TouchSupported = false;
    Vector2 MousePosition;
    Vector2 Scroll;
    bool Held[PointerInput::MouseButtons] = {};
    bool Down[PointerInput::MouseButtons] = {};
    bool Up[PointerInput::MouseButtons] = {};
    std::vector<Touch> Touches;
};

State& S() {
    static State state;
    return state;
}

// A reset engine (the next test) starts with no buttons held, no fingers down and nothing queued.
[[maybe_unused]] const bool ResetWithEngine = (Engine::AddResetHook(&PointerInput::Reset), true);

Touch* FindTouch(int fingerId) {
    for (auto& t : S().Touches) {
        if (t.FingerId == fingerId) return &t;
    }
    return nullptr;
}

// Applies one report. `changed*` collect the buttons and fingers this frame changed; null applies
// silently (state only, no per-frame flags).
void Apply(const Report& r, bool* changedButton, std::vector<int>* changedFingers) {
    State& s = S();
    switch (r.Type) {
        case Report::Kind::MouseMove:
            s.MousePresent = true;
            s.MousePosition = r.Value;
            break;
        case Report::Kind::Scroll:
            s.MousePresent = true;
            if (changedButton != nullptr) s.Scroll += r.Value;
            break;
        case Report::Kind::MouseButton:
            s.MousePresent = true;
            s.MousePosition = r.Value;
            if (s.Held[r.Index] == r.Down) break;  // no change
            s.Held[r.Index] = r.Down;
            if (changedButton != nullptr) {
                (r.Down ? s.Down : s.Up)[r.Index] = true;
                changedButton[r.Index] = true;
            }
            break;
        case Report::Kind::Touch: {
            s.TouchSupported = true;
            Touch* touch = FindTouch(r.Index);
            if (r.Phase == TouchPhase::Began) {
                if (touch != nullptr) break;  // already down
                s.Touches.push_back(Touch{
                    r.Index, r.Value, {}, changedFingers != nullptr ? TouchPhase::Began : TouchPhase::Stationary});
                if (changedFingers != nullptr) changedFingers->push_back(r.Index);
            } else if (touch == nullptr) {
                break;  // moves and ends of a finger that never touched down
            } else if (r.Phase == TouchPhase::Moved) {
                if (changedFingers != nullptr) touch->DeltaPosition += r.Value - touch->Position;
                touch->Position = r.Value;
                if (changedFingers != nullptr && touch->Phase == TouchPhase::Stationary)
                    touch->Phase = TouchPhase::Moved;
            } else if (changedFingers == nullptr) {
                std::erase_if(s.Touches, [&](const Touch& t) { return t.FingerId == r.Index; });
            } else {
                touch->DeltaPosition += r.Value - touch->Position;
                touch->Position = r.Value;
                touch->Phase = r.Phase;
                changedFingers->push_back(r.Index);
            }
            break;
        }
    }
}

// Applies the reports queued since the last frame, once per frame. Reports older than the previous
// frame were never read by anyone (no event system was running): they update the state silently,
// so a click made while input was ignored is not delivered later.
void Refresh() {
    State& s = S();
    const std::int64_t frame = Time::FrameCount();
    if (s.AppliedFrame == frame) return;
    s.AppliedFrame = frame;
    while (!s.Queue.empty() && s.Queue.front().Frame < frame - 1) {
        Apply(s.Queue.front(), nullptr, nullptr);
        s.Queue.pop_front();
    }
    std::fill(std::begin(s.Down), std::end(s.Down), false);
    std::fill(std::begin(s.Up), std::end(s.Up), false);
    s.Scroll = {};
    std::erase_if(s.Touches,
                  [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
    for (auto& t : s.Touches) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = {};
    }
    bool changedButton[PointerInput::MouseButtons] = {};
    std::vector<int> changedFingers;
    while (!s.Queue.empty()) {
        const Report& r = s.Queue.front();
        // A second change of the same button or finger waits for the next frame, and everything
        // reported after it waits too, so the order of reports is kept.
        const bool buttonAgain = r.Type == Report::Kind::MouseButton && changedButton[r.Index];
        const bool fingerAgain =
            r.Type == Report::Kind::Touch && r.Phase != TouchPhase::Moved &&
            std::find(changedFingers.begin(), changedFingers.end(), r.Index) != changedFingers.end();
        if (buttonAgain || fingerAgain) break;
        Apply(r, changedButton, &changedFingers);
        s.Queue.pop_front();
    }
    // What waits counts as reported now, for the next frame.
    for (auto& waiting : s.Queue) waiting.Frame = frame;
}

bool ValidButton(int button) { return button >= 0 && button < PointerInput::MouseButtons; }

}  // namespace

void PointerInput::ReportMouseMove(Vector2 position) {
    S().Queue.push_back({Report::Kind::MouseMove, 0, false, {}, position, Time::FrameCount()});
}

void PointerInput::ReportMouseButton(int button, bool down, Vector2 position) {
    if (!ValidButton(button)) return;
    S().Queue.push_back({Report::Kind::MouseButton, button, down, {}, position, Time::FrameCount()});
}

void PointerInput::ReportScroll(Vector2 delta) {
    S().Queue.push_back({Report::Kind::Scroll, 0, false, {}, delta, Time::FrameCount()});
}

void PointerInput::ReportTouch(int fingerId, TouchPhase phase, Vector2 position) {
    if (phase == TouchPhase::Stationary) return;
    S().Queue.push_back({Report::Kind::Touch, fingerId, false, phase, position, Time::FrameCount()});
}

bool PointerInput::MousePresent() {
    Refresh();
    return S().MousePresent;
}
Vector2 PointerInput::MousePosition() {
    Refresh();
    return S().MousePosition;
}
Vector2 PointerInput::MouseScrollDelta() {
    Refresh();
    return S().Scroll;
}
bool PointerInput::GetMouseButton(int button) {
    Refresh();
    return ValidButton(button) && S().Held[button];
}
bool PointerInput::GetMouseButtonDown(int button) {
    Refresh();
    return ValidButton(button) && S().Down[button];
}
bool PointerInput::GetMouseButtonUp(int button) {
    Refresh();
    return ValidButton(button) && S().Up[button];
}
const std::vector<Touch>& PointerInput::Touches() {
    Refresh();
    return S().Touches;
}
bool PointerInput::TouchSupported() { return S().TouchSupported; }
void PointerInput::SetTouchSupported(bool supported) { S().TouchSupported = supported; }

void PointerInput::Reset() { S() = State{}; }

}  // namespace engine
