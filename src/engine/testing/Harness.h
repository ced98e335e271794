// Runs engine frames in a test, with a manual clock, a headless backend for scripted input and a
// recording log. Constructing it resets the engine to a blank state (no scenes, frame 0, fresh time,
// default screen and application flags), and destroying it shuts the engine down and resets it again,
// so tests never see each other's objects, routines, scenes or statics. One harness at a time.
// The game's data folder (Application::PersistentDataPath) is a temporary folder of the harness's
// own, not there at the start and removed with it: ctest runs tests as parallel processes, and a test
// that saves must neither meet another test's save nor write into the developer's own game folder.
//
//   engine::testing::Harness harness;
//   auto& probe = engine::GameObject::Create("probe").AddComponent<Probe>();
//   harness.Step();              // one frame of 1/60 s
//   harness.Step(10, 0.1f);      // ten frames of 0.1 s
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/input/KeyCode.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemClock.h"
#include "engine/testing/RecordingLog.h"

namespace engine::testing {

class Harness {
public:
    static constexpr float DefaultDeltaTime = 1.0f / 60.0f;

    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs frames, advancing the clock by dt before each.
    void Step(int frames = 1, float dt = DefaultDeltaTime);
    // Runs frames of dt until at least `seconds` of clock time have passed.
    void RunFor(double seconds, float dt = DefaultDeltaTime);
    // Runs frames until the condition holds (checked before each frame); false if it still does not
    // after maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1000, float dt = DefaultDeltaTime);
    // Moves the clock without running a frame.
    void Advance(double seconds) { _clock->Advance(seconds); }

    // Loads a registered scene and runs frames until the load is done.
    Scene LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);

    // Scripted keys for the next frame: down, up, or down then up a frame later.
    void PressKey(KeyCode key) { _backend.QueueKey(key, true); }
    void ReleaseKey(KeyCode key) { _backend.QueueKey(key, false); }
    void TapKey(KeyCode key);

    ManualClock& Clock() { return *_clock; }
    // The device calendar clock: 2024-01-01 00:00 UTC and a UTC offset of 0 until a test sets them.
    SystemClock::Fixed& DeviceClock() { return *_deviceClock; }
    HeadlessBackend& Backend() { return _backend; }
    RecordingLog& Log() { return _log; }

private:
    std::shared_ptr<ManualClock> _clock;
    std::shared_ptr<SystemClock::Fixed> _deviceClock;
    HeadlessBackend _backend;
    RecordingLog _log;
    std::filesystem::path _dataFolder;
    bool _releaseQueued[static_cast<int>(KeyCode::Count)] = {};
};

}  // namespace engine::testing
