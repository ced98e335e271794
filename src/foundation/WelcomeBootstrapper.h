// The welcome scene's bootstrapper: takes the model from the welcome request and initialises the
// scene's audio, welcome view and session services with it; forwards pause and quit to the autosaver
// and the session restarter, and on quit releases the model after the quit save.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/AutoSaver.h"
#include "foundation/SceneLoader.h"
#include "foundation/SceneModel.h"
#include "foundation/SessionRestarter.h"
#include "presentation/audio/AudioManager.h"
#include "publisher/WelcomeView.h"

namespace kor {

class WelcomeBootstrapper final : public engine::Component {
public:
    static constexpr const char* NotLoadedBySceneLoaderError = "Scene was not loaded using Scene Loader!";

    // Scene-side references (not owned).
    void SetAudioManager(AudioManager* audioManager) { _audioManager = audioManager; }
    void SetWelcomeView(WelcomeView* welcomeView) { _welcomeView = welcomeView; }
    void SetSceneLoader(SceneLoader* sceneLoader) { _sceneLoader = sceneLoader; }
    void SetSessionRestarter(SessionRestarter* sessionRestarter) { _sessionRestarter = sessionRestarter; }
    void SetAutoSaver(AutoSaver* autoSaver) { _autoSaver = autoSaver; }

    // The model in use (null when the scene was not loaded by a welcome request, or after quit).
    kor::Model* Model() const { return _model.Get(); }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Handle<AudioManager> _audioManager;
    engine::Handle<WelcomeView> _welcomeView;
    engine::Handle<SceneLoader> _sceneLoader;
    engine::Handle<SessionRestarter> _sessionRestarter;
    engine::Handle<AutoSaver> _autoSaver;
    SceneModel _model;
};

}  // namespace kor
