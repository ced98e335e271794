// The scene loader of the welcome scene: when it hands its request to the loader it switches the
// welcome scene's input off, so that nothing is tapped while the scene goes away.
#pragma once

#include "engine/core/Handle.h"
#include "engine/events/EventSystem.h"
#include "foundation/loading/SceneLoader.h"

namespace kor {

class WelcomeSceneLoader final : public SceneLoader {
public:
    // The welcome scene's input event system (not owned).
    void SetEventSystem(engine::EventSystem* eventSystem) { _eventSystem = eventSystem; }

protected:
    void OnStartLoading() override;

private:
    engine::Handle<engine::EventSystem> _eventSystem;
};

}  // namespace kor
