// The backend without a window: it draws nothing and takes scripted input. Events queued here (and
// injected input) reach the engine when the next frame polls them, in the order they were queued.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Rect.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    ~HeadlessBackend() override;

    const char* Name() const override { return "headless"; }
    bool Initialize(const BackendOptions& options) override;
    void PollEvents() override;
    void Render() override { ++_renderedFrames; }
    void Present() override {}
    bool IsCloseRequested() const override { return _closeRequested; }
    void Shutdown() override;
    // Keys go to Input, mouse and touch events to PointerInput, as a device's would.
    bool InjectInput(const InjectedInput& input) override;

    // Scripted platform events for the next frame.
    void QueueKey(KeyCode key, bool down);
    void QueuePause(bool paused);
    void QueueFocus(bool focused);
    void QueueLowMemory();
    void QueueResize(int width, int height);
    void RequestClose() { _closeRequested = true; }
    // The device's safe area from the next frame on (pixels; an empty rectangle: the whole screen).
    void QueueSafeArea(Rect area);

    // The clipboard and the opened addresses, installed while the backend runs.
    RecordingPlatformServices& Services() { return _services; }

    std::size_t RenderedFrames() const { return _renderedFrames; }

private:
    enum class EventType { Key, Pause, Focus, LowMemory, Resize, SafeArea, Injected };
    struct Event {
        explicit Event(EventType type_, KeyCode key_ = KeyCode::None, bool flag_ = false, int width_ = 0, int height_ = 0)
            : type(type_), key(key_), flag(flag_), width(width_), height(height_) {}
        EventType type;
        KeyCode key = KeyCode::None;
        bool flag = false;
        int width = 0;
        int height = 0;
        Rect area;
        InjectedInput input{};
    };

    std::vector<Event> _events;
    std::vector<Event> _polling;
    RecordingPlatformServices _services;
    std::size_t _renderedFrames = 0;
    bool _closeRequested = false;
};

}  // namespace engine
