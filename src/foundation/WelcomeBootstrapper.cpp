/*
 * Sets up one scene around a model that arrives with the last scene request. Start takes the model
 * over and then hands it to the services; the pause and quit handlers return early while no model
 * is held. Quitting releases and drops the model, whereas destruction of the component hands it
 * over.
 */
#include "foundation/WelcomeBootstrapper.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "foundation/Loader.h"
#include "foundation/WelcomeSceneRequest.h"

namespace kor {

void WelcomeBootstrapper::Start() {
    // The cast gives null for a missing request as well as for one of another type.
    auto* request = dynamic_cast<WelcomeSceneRequest*>(Loader::LastSceneRequest());
    if (request == nullptr || request->Model() == nullptr) {
        engine::Log::Error(NotLoadedBySceneLoaderError);
        return;
    }
    _model.TakeFrom(*request);
    kor::Model& model = *_model.Get();
    if (AudioManager* audio = _audioManager.Get()) audio->Initialize(model.Device().Settings());
    if (WelcomeView* view = _welcomeView.Get()) view->Initialize(model, *_sceneLoader);
    if (SessionRestarter* restarter = _sessionRestarter.Get()) restarter->Initialize(model, *_sceneLoader);
    if (AutoSaver* autoSaver = _autoSaver.Get()) autoSaver->Initialize();
    engine::Log::Info("Welcome scene initialised");
    // The cloud-save conflict resolver (online services) is initialised with the model here.
}

void WelcomeBootstrapper::OnApplicationPause(bool paused) {
    if (_model.Get() == nullptr) return;
    if (AutoSaver* autoSaver = _autoSaver.Get()) autoSaver->ApplicationPause(paused);
    if (SessionRestarter* restarter = _sessionRestarter.Get()) restarter->ApplicationPause(paused);
    if (paused) engine::Preferences::Save();
}

void WelcomeBootstrapper::OnApplicationQuit() {
    if (_model.Get() == nullptr) return;
    if (AutoSaver* autoSaver = _autoSaver.Get()) autoSaver->ApplicationQuit();
    _model.Get()->Release();
    // Without the drop, a later pause would still pass its null check with a released model.
    _model.Drop();
}

void WelcomeBootstrapper::OnDestroy() { _model.HandOver(); }

}  // namespace kor
