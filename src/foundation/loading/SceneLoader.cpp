/*
 * Parks a single request in a coroutine until the static Loader is idle, then runs the start hook
 * and moves the request on.
 */
#include "foundation/loading/SceneLoader.h"

#include <utility>

#include "engine/core/Log.h"
#include "foundation/loading/Loader.h"

namespace kor {

void SceneLoader::LoadScene(std::unique_ptr<SceneRequest> request) {
    // Tests the flag, not _request, because _request is empty again after the hand-over and a
    // second call would get through.
    if (_hasWaitRoutine) {
        engine::Log::Error("Requested scene \"" +
                           (request ? request->SceneName() : std::string("(data.SceneName is null)")) +
                           "\" while already waiting to load \"" +
                           _requestedSceneName.value_or("(_data.SceneName is null)") + "\".");
        return;
    }
    _hasWaitRoutine = true;
    if (request) _requestedSceneName = request->SceneName();
    _request = std::move(request);
    StartCoroutine(WaitRoutine());
}

engine::Routine SceneLoader::WaitRoutine() {
    while (Loader::IsLoading()) co_yield engine::NextFrame();
    OnStartLoading();
    Loader::LoadScene(std::move(_request));
}

}  // namespace kor
