// The scenes of the start-up sequence, registered by name with their builders: the first scene
// ("First"), the welcome scene ("Welcome") and the game scene ("Game"), together with the two loader
// scenes. Each builder creates the scene's bootstrapper first, so that it is destroyed last and the
// model it keeps outlives every other object of the scene.
#pragma once

#include <string_view>

#include "engine/core/HttpClient.h"
#include "engine/core/Scene.h"

namespace kor {

class StartupScenes {
public:
    static constexpr std::string_view FirstSceneName = "First";

    StartupScenes() = delete;

    // The client is lent to the exception reporter and to every model; not owned, and it must outlive
    // the scenes (the application keeps it until the engine has shut down).
    static void Register(engine::HttpClient* httpClient);

    static void BuildFirstScene(engine::HttpClient* httpClient);
    static void BuildWelcomeScene();
    static void BuildGameScene();
};

}  // namespace kor
