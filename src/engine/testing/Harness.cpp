#include "engine/testing/Harness.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"

namespace engine::testing {
namespace {

SystemClock::TimePoint NewYear2024() {
    using namespace std::chrono;
    return sys_days{year{2024} / January / 1};
}

// A folder under the system's temporary folder that no other harness uses: named after this process
// and the harness's number in it. It is not made here: whatever saves creates it, so a harness whose
// test never saves (or whose process is killed) leaves nothing behind. A folder of the same name can
// only be left from a dead process that had the same id, and goes first.
std::filesystem::path NewDataFolder() {
    static int harnesses = 0;
    const std::string name = "kor5-harness-" + std::to_string(::getpid()) + "-" + std::to_string(++harnesses);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return folder;
}

}  // namespace

Harness::Harness()
    : _clock(std::make_shared<ManualClock>(1000.0)),
      _deviceClock(std::make_shared<SystemClock::Fixed>(NewYear2024(), std::chrono::seconds(0), 1000.0)) {
    Engine::Reset();
    _dataFolder = NewDataFolder();
    Application::SetPersistentDataPath(_dataFolder);
    Time::SetClock(_clock);
    SystemClock::SetSource(_deviceClock);
    MainThreadQueue::SetMainThread();
    _backend.Initialize(BackendOptions{.headless = true});
}

Harness::~Harness() {
    Engine::Shutdown();
    Engine::Reset();
    Time::SetClock(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

void Harness::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        _clock->Advance(dt);
        Engine::RunFrame(&_backend);
        // Keys tapped before this frame go up in the next one.
        for (int key = 0; key < static_cast<int>(KeyCode::Count); ++key) {
            if (!_releaseQueued[key]) continue;
            _releaseQueued[key] = false;
            _backend.QueueKey(static_cast<KeyCode>(key), false);
        }
    }
}

void Harness::RunFor(double seconds, float dt) {
    const double end = _clock->Seconds() + seconds;
    while (_clock->Seconds() < end) Step(1, dt);
}

bool Harness::StepUntil(const std::function<bool()>& condition, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step(1, dt);
    }
    return condition();
}

Scene Harness::LoadScene(std::string_view name, LoadSceneMode mode) {
    AsyncOperationPtr operation = SceneManager::LoadSceneAsync(name, mode);
    if (!operation) return {};
    StepUntil([&] { return operation->IsDone(); }, 100);
    // The newest scene of that name: the one just loaded.
    for (int i = SceneManager::SceneCount() - 1; i >= 0; --i) {
        if (SceneManager::GetSceneAt(i).Name() == name) return SceneManager::GetSceneAt(i);
    }
    return {};
}

void Harness::TapKey(KeyCode key) {
    _backend.QueueKey(key, true);
    _releaseQueued[static_cast<int>(key)] = true;
}

}  // namespace engine::testing
