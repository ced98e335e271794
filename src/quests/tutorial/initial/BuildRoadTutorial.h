// Connecting the first house with a road. It has no steps: its view points at the roads button until
// a residential building on the island has road access.
#pragma once

#include "quests/tutorial/IslandTutorial.h"

namespace kor {

class BuildRoadTutorial final : public IslandTutorial {
public:
    using IslandTutorial::IslandTutorial;

    TutorialType GetTutorialType() const override { return TutorialType::BuildRoad; }
    bool CanQuit() const override { return true; }
    bool CanBegin() const override;
};

}  // namespace kor
