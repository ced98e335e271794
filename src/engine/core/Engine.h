// The engine's frame and loop. RunFrame is the one place that orders a frame; the game's loop and the
// test harness both call it:
//   1. Time::BeginFrame, Input::BeginFrame, backend PollEvents (input, window and app events)
//   2. MainThreadQueue::Drain (actions posted from other threads)
//   3. Start for components that became active since the last frame (repeated for components the
//      Starts themselves bring up)
//   4. Update
//   5. routines resume (next frame, time waits, polled waits, ended nested routines/operations)
//   6. LateUpdate
//   7. asynchronous operations advance (scene loads and unloads, housekeeping), then backend
//      Render and Present
//   8. end-of-frame waits resume; objects destroyed during the frame are destroyed now
#pragma once

#include <functional>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Backend;

class Engine {
public:
    // One frame; backend may be null (nothing polled or drawn).
    static void RunFrame(Backend* backend);

    // Frames until Application::Quit, the backend's close request or stopWhen() returning true
    // (checked after each frame), paced to Time::TargetFrameRate on the real clock unless `paced` is
    // false (a scripted headless run on a clock of its own goes as fast as it can). Then Shutdown,
    // and the backend shows a fatal error's message if there was one. Returns the process exit code
    // (Application::ExitCode: 0, or 1 after a fatal error).
    static int Run(Backend& backend, const std::function<bool()>& stopWhen = {}, bool paced = true);

    // Ends the game: OnApplicationQuit to the active components (IsQuitting becomes true), then
    // every scene, the never-unloaded one included, is destroyed.
    static void Shutdown();

    // Back to a blank engine (tests): all objects destroyed without notifications reaching game code
    // beyond OnDisable/OnDestroy, no scenes loaded or registered, routines and operations dropped,
    // time, input, screen, application flags, object layer names and the device clock at their
    // defaults, posted actions discarded; then every reset hook runs.
    static void Reset();

    // A subsystem above the core that keeps static state (pointer input, sorting layers, a pending
    // screenshot) registers here, once, how to clear it, so that Reset reaches it without the core
    // knowing about it. Hooks run in registration order, after the core's own state is reset.
    static void AddResetHook(std::function<void()> hook);

    // Async operations that the frame advances (phase 7). Scene loads register their own;
    // another operation (HTTP, housekeeping) registers itself here to be called once per frame until
    // it reports true (done).
    static void AddFrameOperation(std::function<bool()> advance);
    // The same, called after every frame operation, just before the frame is drawn: for what follows
    // where other parts finally stand on the screen this frame (laid out and mirrored by frame
    // operations), such as a pointer that points at a button.
    static void AddLateFrameOperation(std::function<bool()> advance);
};

}  // namespace engine
