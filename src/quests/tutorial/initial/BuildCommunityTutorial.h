// The first community building, after the first shop: completing it ends the initial tutorials.
#pragma once

#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/initial/BuildingTutorial.h"

namespace kor {

class BuildCommunityTutorial final : public BuildingTutorial {
public:
    using BuildingTutorial::BuildingTutorial;

    TutorialType GetTutorialType() const override { return TutorialType::BuildCommunity; }
    bool CanBegin() const override {
        return BuildingTutorial::CanBegin() && Manager().IsTutorialFinished(TutorialType::BuildCommercial);
    }
};

}  // namespace kor
