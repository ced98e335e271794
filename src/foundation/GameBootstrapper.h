// The game scene's bootstrapper: takes the model from the game request and initialises the scene's
// views and session services with the running game, in a fixed order; forwards pause and quit to the
// session services (saving before the restart decision, and before the model is released on quit).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/AutoSaver.h"
#include "foundation/GameQuitter.h"
#include "foundation/GameStatusView.h"
#include "foundation/SceneLoader.h"
#include "foundation/SceneModel.h"
#include "foundation/ServerSyncer.h"
#include "foundation/SessionRestarter.h"
#include "foundation/TimingView.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/popups/PopupManagerView.h"

namespace kor {

class GameBootstrapper final : public engine::Component {
public:
    static constexpr const char* NotLoadedBySceneLoaderError = "Scene was not loaded using Scene Loader!";

    // Scene-side references (not owned).
    void SetAudioManager(AudioManager* audioManager) { _audioManager = audioManager; }
    void SetTimingView(TimingView* timingView) { _timingView = timingView; }
    void SetGameStatusView(GameStatusView* view) { _gameStatusView = view; }
    void SetPopupManagerView(PopupManagerView* view) { _popupManagerView = view; }
    void SetSceneLoader(SceneLoader* sceneLoader) { _sceneLoader = sceneLoader; }
    void SetSessionRestarter(SessionRestarter* sessionRestarter) { _sessionRestarter = sessionRestarter; }
    void SetServerSyncer(ServerSyncer* serverSyncer) { _serverSyncer = serverSyncer; }
    void SetAutoSaver(AutoSaver* autoSaver) { _autoSaver = autoSaver; }
    void SetGameQuitter(GameQuitter* gameQuitter) { _gameQuitter = gameQuitter; }

    // The model in use (null when the scene was not loaded by a game request, or after quit).
    kor::Model* Model() const { return _model.Get(); }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Handle<AudioManager> _audioManager;
    engine::Handle<TimingView> _timingView;
    engine::Handle<GameStatusView> _gameStatusView;
    engine::Handle<PopupManagerView> _popupManagerView;
    engine::Handle<SceneLoader> _sceneLoader;
    engine::Handle<SessionRestarter> _sessionRestarter;
    engine::Handle<ServerSyncer> _serverSyncer;
    engine::Handle<AutoSaver> _autoSaver;
    engine::Handle<GameQuitter> _gameQuitter;
    SceneModel _model;
};

}  // namespace kor
