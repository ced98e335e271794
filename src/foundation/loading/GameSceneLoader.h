// The scene loader of the game scene: when it hands its request to the loader it switches off the
// input of the game scene (the current island's input first, then the world map's), so that no tap
// reaches the game while the scene goes away. The island and the world map live in higher layers:
// each adds the way to find its event system (a missing one is skipped).
#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventSystem.h"
#include "foundation/loading/SceneLoader.h"

namespace kor {

class GameSceneLoader final : public SceneLoader {
public:
    using EventSystemSource = std::function<engine::EventSystem*()>;

    // Sources are asked in the order they were added, when the switch starts.
    void AddInput(EventSystemSource source) { _inputs.push_back(std::move(source)); }

protected:
    void OnStartLoading() override;

private:
    std::vector<EventSystemSource> _inputs;
};

}  // namespace kor
