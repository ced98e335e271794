// The scenes of the start-up sequence, registered by name with their builders: the first scene
// ("First"), the welcome scene ("Welcome") and the game scene ("Game"), together with the two loader
// scenes. Each builder creates the scene's bootstrapper first, so that it is destroyed last and the
// model it keeps outlives every other object of the scene.
#pragma once

#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/application/LogHandler.h"

namespace kor {

class WelcomeView;

class StartupScenes {
public:
    static constexpr std::string_view FirstSceneName = "First";

    StartupScenes() = delete;

    // The client is lent to the exception reporter and to every model; not owned, and it must outlive
    // the scenes (the application keeps it until the engine has shut down).
    static void Register(engine::HttpClient* httpClient);

    // Connects the lower libraries' hooks to the services above them: the publisher's server follows
    // the settings' language. Register does it; calling it again changes nothing.
    static void ConnectServices();

    // What the error reports use of the web service, the analytics facade, the notifications and the
    // translations: the report address and the crash notice.
    static ErrorReportServices ErrorReporting();

    static void BuildFirstScene(engine::HttpClient* httpClient);
    static void BuildWelcomeScene();
    // The welcome scene's login and registration forms, retry button and forced-update notice.
    static void BuildWelcomeForms(engine::GameObject& canvas, WelcomeView& view);
    static void BuildGameScene();
};

}  // namespace kor
