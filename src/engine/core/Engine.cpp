#include "engine/core/Engine.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/input/Input.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/PlatformServices.h"
#include "engine/core/Routine.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemClock.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

using detail::World;

namespace {

// Built on first use: hooks are registered from static initialisers of other files.
std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

void Engine::RunFrame(Backend* backend) {
    World& world = World::Get();
    Time::BeginFrame();
    Input::BeginFrame();
    if (backend != nullptr) World::Safely([backend] { backend->PollEvents(); });
    MainThreadQueue::Drain();
    world.RunStarts();
    world.RunUpdates(false);
    world.RunRoutines(RoutinePhase::AfterUpdate);
    world.RunUpdates(true);
    world.AdvanceOperations();
    world.AdvanceLateOperations();
    if (backend != nullptr) {
        World::Safely([backend] { backend->Render(); });
        World::Safely([backend] { backend->Present(); });
    }
    Routine::BeginEndOfFramePass();
    world.RunRoutines(RoutinePhase::EndOfFrame);
    world.ProcessDestroys();
}

int Engine::Run(Backend& backend, const std::function<bool()>& stopWhen, bool paced) {
    using Clock = std::chrono::steady_clock;
    MainThreadQueue::SetMainThread();
    auto next = Clock::now();
    bool first = true;
    for (;;) {
        RunFrame(&backend);
        if (std::exchange(first, false)) {
            // On the system clock, so that whoever started the process can tell how long the player
            // waited for it (process start-up, libraries loaded, the first scene's loading).
            const auto since = std::chrono::system_clock::now().time_since_epoch();
            char stamp[64];
            std::snprintf(stamp, sizeof stamp, "%.6f",
                          static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) / 1e6);
            Log::Info(std::string("First frame presented at ") + stamp + " s of the system clock");
        }
        if (Application::IsQuitRequested() || backend.IsCloseRequested() || (stopWhen && stopWhen())) break;
        if (!paced) continue;
        const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const auto now = Clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else {
            next = now;  // behind: do not try to catch up with a burst of frames
        }
    }
    Shutdown();
    // A fatal error ends the run once the scenes have quit: the player reads why in the platform's
    // message box (the backend's window is still there), and a launcher sees it in the exit status.
    if (!Application::FatalErrorMessage().empty())
        PlatformServices::Current().ShowErrorMessage(Application::FatalErrorMessage());
    return Application::ExitCode();
}

void Engine::Shutdown() {
    World& world = World::Get();
    Application::SetQuitting(true);
    world.Broadcast([](Component& c) { World::CallQuit(c); });
    world.DestroyAll();
    world.ProcessDestroys();
}

void Engine::Reset() {
    World::Get().Reset();
    MainThreadQueue::Clear();
    Time::Reset();
    Input::Reset();
    Screen::Reset();
    Application::Reset(true);
    SystemClock::SetSource(nullptr);
    LayerMask::Reset();
    for (const auto& hook : ResetHooks()) hook();
}

void Engine::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

void Engine::AddFrameOperation(std::function<bool()> advance) {
    World::Get().AddFrameOperation(std::move(advance));
}

void Engine::AddLateFrameOperation(std::function<bool()> advance) {
    World::Get().AddLateFrameOperation(std::move(advance));
}

}  // namespace engine
