// Shows the fishing tutorial: once the camera has come to a fishing spot, the pointer on the spot and
// the advisor's invitation to tap it. The island's camera ignores the player for the whole tutorial
// (the view holds it from its start and on every island it comes to) and is given back when the
// tutorial ends, stops or the island changes.
#pragma once

#include "engine/core/Handle.h"
#include "quests/tutorial/views/TutorialView.h"

namespace kor {

class FishingEventTutorial;
class IslandCameraOperator;

class FishingEventTutorialView final : public TutorialView {
public:
    void Deinitialize() override;
    bool CanShow() const override;
    // Whether it holds the island camera's input now.
    bool HoldsCamera() const { return _heldCamera.Get() != nullptr; }

protected:
    void Show() override;
    void OnIslandChanged(IsometricIsland* isometricIsland) override;

private:
    FishingEventTutorial* Tutorial() const;
    void ReleaseCamera();

    engine::Handle<IslandCameraOperator> _heldCamera;
};

}  // namespace kor
