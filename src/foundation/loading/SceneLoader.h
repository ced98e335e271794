// The component through which a scene's code asks for a scene switch. It holds the request until no
// switch is running and then hands it to the static Loader. One scene loader forwards at most one
// request: the scene that holds it is unloaded by that very switch.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/loading/SceneRequest.h"

namespace kor {

class SceneLoader : public engine::Component {
public:
    // Refused (logged) when this scene loader already has a request.
    void LoadScene(std::unique_ptr<SceneRequest> request);

protected:
    // Called just before the request is handed to the loader (scenes disable their input here).
    virtual void OnStartLoading() {}

private:
    engine::Routine WaitRoutine();

    bool _hasWaitRoutine = false;  // never cleared
    std::unique_ptr<SceneRequest> _request;
    std::optional<std::string> _requestedSceneName;  // the queued request's name, also once handed over
};

}  // namespace kor
