#include "foundation/loading/Loader.h"

#include "engine/core/Log.h"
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

void Loader::LoadScene(std::unique_ptr<SceneRequest> request) {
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
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        const engine::Scene scene = engine::SceneManager::GetSceneAt(i);
        _oldScenes.push_back({scene, scene.Name()});
    }
    _lastSceneRequest = std::move(request);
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
    if (!_isLoading || !_lastSceneRequest) return;
    StartCoroutine(LoadingRoutine(*_lastSceneRequest));
}

engine::Routine Loader::DoIntroAnimation() { co_return; }

engine::Routine Loader::DoOutroAnimation() { co_return; }

engine::Routine Loader::LoadingRoutine(SceneRequest& request) {
    const float weight = request.LoadingWeight();

    OnStartLoading();
    SetProgress(0.0f);
    co_yield DoIntroAnimation();

    const std::vector<OldScene> oldScenes = _oldScenes;
    for (auto scene = oldScenes.rbegin(); scene != oldScenes.rend(); ++scene) {
        if (!scene->Scene.IsValid()) {
            engine::Log::Error("Tried to unload scene '" + scene->Name + "', but it is invalid!");
            continue;
        }
        if (engine::AsyncOperationPtr unload = engine::SceneManager::UnloadSceneAsync(scene->Scene)) co_yield unload;
    }

    co_yield engine::Memory::UnloadUnusedAssets();

    StartCoroutine(request.LoadDuringSceneSwitch());
    while (!request.HasCompleted) {
        SetProgress(RequestBarProgress(weight, request.Progress));
        co_yield engine::NextFrame();
    }

    const std::string sceneName = request.SceneName();
    engine::AsyncOperationPtr load =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (load) {
        load->SetAllowSceneActivation(false);
        while (load->Progress() < engine::SceneManager::ActivationProgress) {
            SetProgress(SceneLoadBarProgress(weight, load->Progress()));
            co_yield engine::NextFrame();
        }
        load->SetAllowSceneActivation(true);
        while (!load->IsDone()) {
            SetProgress(SceneLoadBarProgress(weight, load->Progress()));
            co_yield engine::NextFrame();
        }
        SetProgress(1.0f);
        engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(sceneName));
        co_yield DoOutroAnimation();
    }

    engine::SceneManager::UnloadSceneAsync(request.LoaderSceneName());
    engine::Memory::UnloadUnusedAssets();
    engine::Memory::ReclaimMemory();
    _isLoading = false;
}

}  // namespace kor
