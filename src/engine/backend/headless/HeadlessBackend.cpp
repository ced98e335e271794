/*
 * Stands in for a window by queueing scripted events and replaying them. The Queue methods and
 * InjectInput append to _events; PollEvents swaps that list out and passes its entries to Input,
 * PointerInput, Screen or Application. Initialize installs the recording platform services, which
 * live inside this object, and Shutdown withdraws them before it goes.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/events/PointerInput.h"

namespace engine {

namespace {

// Reports straight to the input classes, with no device layer between. Paired kinds share a call,
// and the comparison with the down kind supplies the pressed flag.
void Deliver(const InjectedInput& input) {
    using Kind = InjectedInput::Kind;
    switch (input.Type) {
        case Kind::MouseMove:
            PointerInput::ReportMouseMove(input.Position);
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            PointerInput::ReportMouseButton(input.Button, input.Type == Kind::MouseDown, input.Position);
            break;
        case Kind::Wheel:
            PointerInput::ReportScroll(input.Scroll);
            break;
        case Kind::TouchDown:
            PointerInput::ReportTouch(input.Finger, TouchPhase::Began, input.Position);
            break;
        case Kind::TouchMove:
            PointerInput::ReportTouch(input.Finger, TouchPhase::Moved, input.Position);
            break;
        case Kind::TouchUp:
            PointerInput::ReportTouch(input.Finger, TouchPhase::Ended, input.Position);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            Input::ReportKey(input.Key, input.Type == Kind::KeyDown);
            break;
        case Kind::Text:
            Input::ReportTypedText(input.Typed);
            break;
    }
}

}  // namespace

// Shutdown may already have run; it then finds other services installed and does nothing.
HeadlessBackend::~HeadlessBackend() { Shutdown(); }

bool HeadlessBackend::Initialize(const BackendOptions& options) {
    Screen::SetResolution(options.width, options.height);
    PlatformServices::Install(&_services);
    return true;
}

void HeadlessBackend::Shutdown() {
    // Withdraws only its own services: if another backend has installed others since, those stay.
    if (&PlatformServices::Current() == &_services) PlatformServices::Install(nullptr);
}

void HeadlessBackend::PollEvents() {
    // Events queued by what the polled calls do wait for the next frame.
    _polling.swap(_events);
    for (const Event& event : _polling) {
        switch (event.type) {
            case EventType::Key:
                // The shared flag means down for a key, paused for a pause and focused for a focus
                // event.
                Input::ReportKey(event.key, event.flag);
                break;
            case EventType::Pause:
                Application::NotifyPause(event.flag);
                break;
            case EventType::Focus:
                Application::NotifyFocus(event.flag);
                break;
            case EventType::LowMemory:
                Application::NotifyLowMemory();
                break;
            case EventType::Resize:
                Screen::SetResolution(event.width, event.height);
                break;
            case EventType::Injected:
                Deliver(event.input);
                break;
            case EventType::SafeArea:
                Screen::SetSafeArea(event.area);
                break;
        }
    }
    // The emptied list becomes _events at the next swap; entries left here would be delivered
    // again.
    _polling.clear();
}

void HeadlessBackend::QueueKey(KeyCode key, bool down) { _events.push_back(Event{EventType::Key, key, down}); }
void HeadlessBackend::QueuePause(bool paused) { _events.push_back(Event{EventType::Pause, KeyCode::None, paused}); }
void HeadlessBackend::QueueFocus(bool focused) { _events.push_back(Event{EventType::Focus, KeyCode::None, focused}); }
void HeadlessBackend::QueueLowMemory() { _events.push_back(Event{EventType::LowMemory}); }

void HeadlessBackend::QueueSafeArea(Rect area) {
    Event event{EventType::SafeArea};
    event.area = area;
    _events.push_back(event);
}

bool HeadlessBackend::InjectInput(const InjectedInput& input) {
    Event event{EventType::Injected};
    event.input = input;
    _events.push_back(event);
    // Accepted means queued; the effect comes with the next PollEvents.
    return true;
}

void HeadlessBackend::QueueResize(int width, int height) {
    // The key and flag are filled in only to reach the size arguments behind them.
    _events.push_back(Event{EventType::Resize, KeyCode::None, false, width, height});
}

}  // namespace engine
