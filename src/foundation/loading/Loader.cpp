/*
 * Runs a scene switch in two halves joined by static state. LoadScene records the request, the
 * open scenes and the start time, then loads the loader scene; Start, on that scene's component,
 * picks the state up and runs LoadingRoutine. _isLoading stays set from one half to the end of the
 * other, so a request made in between is refused. The routine borrows the request that
 * _lastSceneRequest owns, which therefore must not be replaced while it runs.
 */
#include "foundation/loading/Loader.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Memory.h"
#include "engine/core/SceneManager.h"

namespace kor {

namespace {

std::string NameOf(const SceneRequest* request, const char* missing) {
    return request != nullptr ? request->SceneName() : std::string(missing);
}

}  // namespace

std::unique_ptr<SceneRequest> Loader::_lastSceneRequest;
bool Loader::_isLoading = false;
std::vector<Loader::OldScene> Loader::_oldScenes;
double Loader::_switchStartSeconds = 0.0;
std::int64_t Loader::_switchStartFrame = 0;

void Loader::LoadScene(std::unique_ptr<SceneRequest> request) {
    // A refused request is destroyed on return, and the running switch keeps its own.
    if (_isLoading) {
        engine::Log::Error("Requested scene '" + NameOf(request.get(), "(data.SceneName is null)") + "' while '" +
                           NameOf(_lastSceneRequest.get(), "(_data.SceneName is null)") + "' is being loaded.");
        return;
    }
    if (!request) {
        engine::Log::Error("Requested scene '(data.SceneName is null)': there is nothing to load.");
        return;
    }
    _isLoading = true;
    _oldScenes.clear();
    // The list is taken before the loader scene is requested, so the loader scene is not unloaded
    // along with the old ones.
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        const engine::Scene scene = engine::SceneManager::GetSceneAt(i);
        _oldScenes.push_back({scene, scene.Name()});
    }
    // This destroys the previous request, so a pointer obtained earlier from LastSceneRequest is
    // no longer valid.
    _lastSceneRequest = std::move(request);
    _switchStartSeconds = engine::Time::RealtimeSinceStartup();
    _switchStartFrame = engine::Time::FrameCount();
    if (!engine::SceneManager::LoadSceneAsync(_lastSceneRequest->LoaderSceneName(), engine::LoadSceneMode::Additive)) {
        // The loader scene does not exist (logged by the scene manager): no switch begins, and later
        // requests are not refused because of this one.
        _isLoading = false;
        _oldScenes.clear();
    }
}

void Loader::ResetForTesting() {
    _lastSceneRequest.reset();
    _isLoading = false;
    _oldScenes.clear();
}

void Loader::Start() {
    // A loader component that starts with no switch under way does nothing.
    if (!_isLoading || !_lastSceneRequest) return;
    StartCoroutine(LoadingRoutine(*_lastSceneRequest));
}

// The default animations finish without waiting, so a loader that overrides neither goes straight
// on to the next step.
engine::Routine Loader::DoIntroAnimation() { co_return; }

engine::Routine Loader::DoOutroAnimation() { co_return; }

engine::Routine Loader::LoadingRoutine(SceneRequest& request) {
    const float weight = request.LoadingWeight();
    // The switch's steps share each frame up to this budget; the animations keep their own pace.
    const engine::FrameBudget budget(FrameBudgetSeconds);
    double animationSeconds = 0.0;
    std::int64_t animationFrames = 0;

    OnStartLoading();
    SetProgress(0.0f);
    {
        const double start = engine::Time::RealtimeSinceStartup();
        const std::int64_t startFrame = engine::Time::FrameCount();
        co_yield DoIntroAnimation();
        animationSeconds += engine::Time::RealtimeSinceStartup() - start;
        animationFrames += engine::Time::FrameCount() - startFrame;
    }

    // A copy, because the routine suspends inside the loop and ResetForTesting clears the static
    // list, which would break the iterators.
    const std::vector<OldScene> oldScenes = _oldScenes;
    // Goes backwards through the recorded order: with A and B recorded, B is unloaded first.
    for (auto scene = oldScenes.rbegin(); scene != oldScenes.rend(); ++scene) {
        if (!scene->Scene.IsValid()) {
            engine::Log::Error("Tried to unload scene '" + scene->Name + "', but it is invalid!");
            continue;
        }
        if (engine::AsyncOperationPtr unload = engine::SceneManager::UnloadSceneAsync(scene->Scene))
            co_yield WaitForStep(unload, budget);
    }

    // Comes after the unloads, when assets used only by the old scenes are no longer needed, and
    // before the new scene adds its own.
    co_yield WaitForStep(engine::Memory::UnloadUnusedAssets(), budget);

    // Started beside this routine instead of being waited on, so that the loop below can keep
    // moving the bar. The loop ends only on HasCompleted, so a request has to set it even when its
    // own work fails.
    StartCoroutine(request.LoadDuringSceneSwitch());
    // The request's steps run after Update; the bar reads them at the end of the same frame.
    while (!request.HasCompleted) {
        SetProgress(RequestBarProgress(weight, request.Progress));
        co_yield engine::WaitForEndOfFrame();
    }
    if (!budget.HasTimeLeft()) co_yield engine::NextFrame();

    const std::string sceneName = request.SceneName();
    engine::AsyncOperationPtr load =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    // Without a load operation the outro is skipped too, but the clean-up below still runs, so
    // later requests are not refused.
    if (load) {
        load->SetAllowSceneActivation(false);
        // The load advances once per frame; each check follows that frame's advance.
        while (load->Progress() < engine::SceneManager::ActivationProgress) {
            // With a weight of 0.4, a load progress of 0.5 shows as 0.4 + 0.5 * 0.6 = 0.7.
            SetProgress(SceneLoadBarProgress(weight, load->Progress()));
            co_yield engine::WaitForEndOfFrame();
        }
        load->SetAllowSceneActivation(true);
        while (!load->IsDone()) {
            SetProgress(SceneLoadBarProgress(weight, load->Progress()));
            co_yield engine::WaitForEndOfFrame();
        }
        SetProgress(1.0f);
        engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(sceneName));
        const double start = engine::Time::RealtimeSinceStartup();
        const std::int64_t startFrame = engine::Time::FrameCount();
        co_yield DoOutroAnimation();
        animationSeconds += engine::Time::RealtimeSinceStartup() - start;
        animationFrames += engine::Time::FrameCount() - startFrame;
    }

    // Neither this unload nor the asset clean-up is waited for. The routine runs on a component of
    // the scene being unloaded, so a wait here might not resume and _isLoading would stay set.
    engine::SceneManager::UnloadSceneAsync(request.LoaderSceneName());
    engine::Memory::UnloadUnusedAssets();
    engine::Memory::ReclaimMemory();
    _isLoading = false;

    // A switch of 5 s with an intro and an outro of 1 s each is logged as 3000.0 ms; the frames
    // are counted the same way.
    const double workSeconds = engine::Time::RealtimeSinceStartup() - _switchStartSeconds - animationSeconds;
    const std::int64_t workFrames = engine::Time::FrameCount() - _switchStartFrame - animationFrames;
    char figure[160];
    std::snprintf(figure, sizeof figure, "%.1f ms in %lld frames", workSeconds * 1000.0,
                  static_cast<long long>(workFrames));
    engine::Log::Info("Loading work of the switch to '" + sceneName + "': " + figure +
                      " (the intro and outro animations not counted)");
}

// The operation is held by value so that it lives across the waits. The budget is a reference to
// LoadingRoutine's local, so that routine has to wait for this one to finish.
engine::Routine Loader::WaitForStep(engine::AsyncOperationPtr operation, const engine::FrameBudget& budget) {
    // Operations advance after LateUpdate, before the end of the frame: waiting there lets the next
    // step start in the frame the operation completed in.
    while (operation && !operation->IsDone()) co_yield engine::WaitForEndOfFrame();
    if (!budget.HasTimeLeft()) co_yield engine::NextFrame();
}

}  // namespace kor
