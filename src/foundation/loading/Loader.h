// Every scene switch goes through this static loader, and its subclasses are the components of the
// loader scenes. LoadScene loads the request's loader scene on top of the current scenes; when the
// loader scene's component starts it runs the switch: intro animation, unloading the old scenes,
// the request's own loading routine, the target scene (its activation held back at 0.9), the outro
// animation and the unload of the loader scene. The progress bar shows the request's progress scaled
// into 0..w and then the scene load scaled into w..1, w being the request's LoadingWeight.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "foundation/loading/SceneRequest.h"

namespace kor {

class Loader : public engine::Component {
public:
    // Starts a switch, or refuses it (logged) while another one runs.
    static void LoadScene(std::unique_ptr<SceneRequest> request);
    // The request being loaded or the last one loaded (null before the first switch); the target
    // scene's bootstrapper reads the request that brought it.
    static SceneRequest* LastSceneRequest() { return _lastSceneRequest.get(); }
    static bool IsLoading() { return _isLoading; }

    // The share of a frame that a switch's steps may fill (half a frame at 30 frames a second). A
    // step that ends with time left lets the next one start in the same frame; one that overruns
    // leaves the next to the following frame. At the end of a switch its loading work (the time
    // from the request to the end, the intro and outro animations not counted) is logged.
    static constexpr double FrameBudgetSeconds = 1.0 / 60.0;

    // What the bar shows for the request's own progress, and for the target scene's load progress,
    // with the request's weight w: the first fills 0..w, the second w..1.
    static float RequestBarProgress(float weight, float requestProgress) { return requestProgress * weight; }
    static float SceneLoadBarProgress(float weight, float loadProgress) {
        return weight + loadProgress * (1.0f - weight);
    }

    // Forgets the last request and any switch in progress (tests that reset the engine between runs).
    static void ResetForTesting();

protected:
    // Begins the switch for LastSceneRequest.
    void Start() override;
    virtual void OnStartLoading() {}
    virtual void SetProgress(float normalisedProgress) { (void)normalisedProgress; }
    virtual engine::Routine DoIntroAnimation();
    virtual engine::Routine DoOutroAnimation();

private:
    struct OldScene {
        engine::Scene Scene;
        std::string Name;  // recorded with the handle: an invalid handle has no name any more
    };

    engine::Routine LoadingRoutine(SceneRequest& request);
    // Waits for one step's operation, then goes on in the same frame while the budget lasts.
    static engine::Routine WaitForStep(engine::AsyncOperationPtr operation, const engine::FrameBudget& budget);

    static std::unique_ptr<SceneRequest> _lastSceneRequest;
    static bool _isLoading;
    static std::vector<OldScene> _oldScenes;
    static double _switchStartSeconds;     // when LoadScene began the switch (frame clock)
    static std::int64_t _switchStartFrame;
};

}  // namespace kor
