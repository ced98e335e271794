/*
 * Measures each stay in the background between a pause and the resume that follows, then either
 * swaps the session for a new welcome scene or raises the return event.
 */
#include "model/SessionRestarter.h"

#include <memory>

#include "engine/core/Application.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "model/Model.h"
#include "foundation/loading/SceneLoader.h"
#include "model/WelcomeSceneRequest.h"

namespace kor {

void SessionRestarter::Initialize(Model& model, SceneLoader& sceneLoader) {
    _model = &model;
    _sceneLoader = &sceneLoader;
}

double SessionRestarter::SessionIdleSeconds() {
    return engine::Application::IsDevelopmentBuild() ? DevelopmentSessionIdleSeconds : ProductionSessionIdleSeconds;
}

// Without a model or a running game nothing counts as critical.
bool SessionRestarter::HasCriticalProcess() const {
    const Game* game = _model != nullptr ? _model->Game() : nullptr;
    return game != nullptr && game->CriticalProcesses().HasCriticalProcess();
}

bool SessionRestarter::ApplicationPause(bool isPaused) {
    if (isPaused) {
        _pauseTime = AntiCheatDateTime::UtcNow();
        _paused = true;
        return false;
    }
    // A resume with no pause before it has no start time to measure from, so it is ignored.
    if (!_paused) return false;
    _paused = false;
    const double secondsInBackground = (AntiCheatDateTime::UtcNow() - _pauseTime).TotalSeconds();
    // The limit itself is still allowed: in production 14400 s only reports the return, 14401 s
    // restarts.
    if (!HasCriticalProcess() && secondsInBackground > SessionIdleSeconds()) return RestartSession();
    ReturnedFromBackgroundEvent.Invoke(secondsInBackground);
    return false;
}

bool SessionRestarter::RestartSession() {
    if (_model == nullptr || _sceneLoader == nullptr || HasCriticalProcess()) return false;
    _model->Release();
    // Release leaves the model in place, so its client, orders and plugin can still be read for
    // the next one.
    _sceneLoader->LoadScene(std::make_unique<WelcomeSceneRequest>(
        _model->HttpClient(), _model->GameServer().PaymentOrders(), _model->GameServer().RewardedVideoPlugin()));
    return true;
}

}  // namespace kor
