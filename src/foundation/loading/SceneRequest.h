// One scene switch: the target scene, the loader scene that covers the switch, the share of the
// progress bar that the request's own loading work takes, and the routine doing that work. The
// routine reports through Progress and HasCompleted, which the loader reads every frame.
#pragma once

#include <string>

#include "engine/core/Routine.h"

namespace kor {

class SceneRequest {
public:
    static constexpr const char* DefaultLoaderSceneName = "Loading";

    virtual ~SceneRequest() = default;

    virtual std::string SceneName() const = 0;
    virtual std::string LoaderSceneName() const { return DefaultLoaderSceneName; }
    // 0 to 1: the share of the progress bar given to LoadDuringSceneSwitch.
    virtual float LoadingWeight() const = 0;
    // The request's own loading work; it sets Progress and finally HasCompleted.
    virtual engine::Routine LoadDuringSceneSwitch() = 0;

    float Progress = 0.0f;
    bool HasCompleted = false;
};

}  // namespace kor
