// What the bootstrappers of the scenes that run on the model have in common: the scene-side
// services they both set up (audio, scene loader, session restarter, autosaver), taking the model
// over from the request the scene was loaded with, the quit save before the model is released, and
// handing the model on when the scene goes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "model/AutoSaver.h"
#include "model/ModelSceneRequest.h"
#include "foundation/loading/SceneLoader.h"
#include "startup/SceneModel.h"
#include "model/SessionRestarter.h"
#include "presentation/audio/AudioManager.h"

namespace kor {

class ModelSceneBootstrapper : public engine::Component {
public:
    static constexpr const char* NotLoadedBySceneLoaderError = "Scene was not loaded using Scene Loader!";

    // Scene-side references (not owned).
    void SetAudioManager(AudioManager* audioManager) { _audioManager = audioManager; }
    void SetSceneLoader(SceneLoader* sceneLoader) { _sceneLoader = sceneLoader; }
    void SetSessionRestarter(SessionRestarter* sessionRestarter) { _sessionRestarter = sessionRestarter; }
    void SetAutoSaver(AutoSaver* autoSaver) { _autoSaver = autoSaver; }

    // The model in use (null when the scene was not loaded by a request of its kind, or after quit).
    kor::Model* Model() const { return _model.Get(); }

protected:
    // Takes over the model of `request`: the scene's request when it is of this scene's kind and fit
    // to start it, else null. Without one the error is logged and nothing is taken (null returned).
    kor::Model* TakeModelFrom(ModelSceneRequest* request);

    // The quit save, then the model is released and no longer used by the scene.
    void SaveAndReleaseModel();

    void OnDestroy() override { _model.HandOver(); }

    // The scene-side references, null when not set or gone (the scene loader must be there).
    AudioManager* GetAudioManager() const { return _audioManager.Get(); }
    SceneLoader& GetSceneLoader() const { return *_sceneLoader; }
    SessionRestarter* GetSessionRestarter() const { return _sessionRestarter.Get(); }
    AutoSaver* GetAutoSaver() const { return _autoSaver.Get(); }

private:
    engine::Handle<AudioManager> _audioManager;
    engine::Handle<SceneLoader> _sceneLoader;
    engine::Handle<SessionRestarter> _sessionRestarter;
    engine::Handle<AutoSaver> _autoSaver;
    SceneModel _model;
};

}  // namespace kor
