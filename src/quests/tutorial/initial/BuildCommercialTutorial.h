// The first commercial building, once the first house has a road.
#pragma once

#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/initial/BuildingTutorial.h"

namespace kor {

class BuildCommercialTutorial final : public BuildingTutorial {
public:
    using BuildingTutorial::BuildingTutorial;

    TutorialType GetTutorialType() const override { return TutorialType::BuildCommercial; }
    bool CanBegin() const override {
        return BuildingTutorial::CanBegin() && Manager().IsTutorialFinished(TutorialType::BuildRoad);
    }
};

}  // namespace kor
