/*
 * Moves a scene's model in from its request and out again at quit.
 */
#include "startup/ModelSceneBootstrapper.h"

#include "engine/core/Log.h"

namespace kor {

kor::Model* ModelSceneBootstrapper::TakeModelFrom(ModelSceneRequest* request) {
    if (request == nullptr || request->Model() == nullptr) {
        engine::Log::Error(NotLoadedBySceneLoaderError);
        return nullptr;
    }
    _model.TakeFrom(*request);
    return _model.Get();
}

void ModelSceneBootstrapper::SaveAndReleaseModel() {
    kor::Model* model = _model.Get();
    if (model == nullptr) return;
    if (AutoSaver* autoSaver = _autoSaver.Get()) autoSaver->ApplicationQuit();
    model->Release();
    // Drop nulls only the pointer in use, so a repeated quit and the later HandOver do nothing.
    _model.Drop();
}

}  // namespace kor
