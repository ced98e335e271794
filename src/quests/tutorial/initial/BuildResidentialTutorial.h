// The first residential building of a new game, once the welcome is over.
#pragma once

#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/initial/BuildingTutorial.h"

namespace kor {

class BuildResidentialTutorial final : public BuildingTutorial {
public:
    using BuildingTutorial::BuildingTutorial;

    TutorialType GetTutorialType() const override { return TutorialType::BuildResidential; }
    bool CanBegin() const override {
        return BuildingTutorial::CanBegin() && Manager().IsTutorialFinished(TutorialType::Start);
    }
};

}  // namespace kor
