#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/core/Screen.h"

namespace engine {

bool HeadlessBackend::Initialize(const BackendOptions& options) {
    Screen::SetResolution(options.width, options.height);
    return true;
}

void HeadlessBackend::PollEvents() {
    // Events queued by what the polled calls do wait for the next frame.
    _polling.swap(_events);
    for (const Event& event : _polling) {
        switch (event.type) {
            case EventType::Key:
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
        }
    }
    _polling.clear();
}

void HeadlessBackend::QueueKey(KeyCode key, bool down) { _events.push_back({EventType::Key, key, down}); }
void HeadlessBackend::QueuePause(bool paused) { _events.push_back({EventType::Pause, KeyCode::None, paused}); }
void HeadlessBackend::QueueFocus(bool focused) { _events.push_back({EventType::Focus, KeyCode::None, focused}); }
void HeadlessBackend::QueueLowMemory() { _events.push_back({EventType::LowMemory}); }

void HeadlessBackend::QueueResize(int width, int height) {
    _events.push_back({EventType::Resize, KeyCode::None, false, width, height});
}

}  // namespace engine
