// What a platform backend (an SDL window, or headless) does for the engine's frame. The engine calls
// it on the main thread:
//   Initialize  once, before the first frame (opens the window / output);
//   PollEvents  at the start of every frame: turns platform events into engine input and state:
//               Input::ReportKey, Screen::SetResolution/SetDpi (a resized window),
//               Application::NotifyPause/NotifyFocus/NotifyLowMemory, and a close request;
//   Render      after scene loading advanced: draws the loaded scenes (SceneManager::GetSceneAt,
//               the never-unloaded scene through Object::ForEachComponent as it needs);
//   Present     right after Render: shows the frame;
//   Shutdown    once, after the last frame and the quit notifications.
//   InjectInput any time: an input event to deliver as if the device had produced it, through the
//               backend's own event path (polled with the next frame's events).
// A backend never owns game objects; it reads them during Render.
#pragma once

#include <string>

#include "engine/input/InjectedInput.h"

namespace engine {

struct BackendOptions {
    // No window: draw nothing (or offscreen) and take scripted input.
    bool headless = false;
    // Headless only: false leaves every frame undrawn (the scenes still run as they do when drawn), so
    // a test that plays a script many times goes faster; no screenshot is ever taken then.
    bool draw = true;
    // Headless only, with draw: draws only the frames a screenshot waits for and one frame in
    // SparseDrawingPeriod, so a scripted run that nobody watches spends little on pictures while
    // its drawing path stays in use (the scenes run as they do when every frame is drawn).
    bool sparseDrawing = false;
    static constexpr int SparseDrawingPeriod = 16;
    int width = 1280;
    int height = 720;
    std::string title = "kor5";
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual const char* Name() const = 0;
    // False when the platform cannot be started (the reason is logged).
    virtual bool Initialize(const BackendOptions& options) = 0;
    virtual void PollEvents() = 0;
    virtual void Render() = 0;
    virtual void Present() = 0;
    // The user closed the window (or the platform asked the app to end).
    virtual bool IsCloseRequested() const = 0;
    virtual void Shutdown() = 0;
    // False when the backend cannot take the event (it is then dropped); a backend without input
    // takes none.
    virtual bool InjectInput(const InjectedInput& input) {
        (void)input;
        return false;
    }
};

}  // namespace engine
