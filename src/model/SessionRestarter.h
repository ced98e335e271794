// Sends the player back to the welcome scene, with a new model, after a long stay in the background
// (more than SessionIdleSeconds on the trusted clock), unless a critical process of the running game
// (a purchase, an ad) is under way. The scene's bootstrapper forwards the pause notification.
#pragma once

#include "engine/core/Component.h"
#include "foundation/values/DateTime.h"
#include "foundation/messaging/Event.h"

namespace kor {

class Model;
class SceneLoader;

using ReturnedFromBackgroundEventHandler = Callback<void(double secondsInBackground)>;

class SessionRestarter final : public engine::Component {
public:
    static constexpr double ProductionSessionIdleSeconds = 14400.0;
    static constexpr double DevelopmentSessionIdleSeconds = 60.0;

    // Neither is owned; both outlive this component's scene.
    void Initialize(Model& model, SceneLoader& sceneLoader);

    // 60 in a development build, four hours otherwise.
    static double SessionIdleSeconds();

    // Paused: remembers when. Resumed after a pause: restarts the session when it was too long and
    // nothing critical runs, otherwise reports the return. True when it restarted the session.
    bool ApplicationPause(bool isPaused);
    // Releases the model and asks for a new welcome scene; refused (false) while a critical process runs.
    bool RestartSession();

    // Fired with the time spent in the background when a return does not restart the session.
    Event<void(double secondsInBackground)> ReturnedFromBackgroundEvent;

private:
    bool HasCriticalProcess() const;

    Model* _model = nullptr;              // not owned
    SceneLoader* _sceneLoader = nullptr;  // not owned
    DateTime _pauseTime;
    bool _paused = false;
};

}  // namespace kor
