/*
 * Lets the road tutorial begin once the island conditions hold and the first residential
 * building's tutorial is finished.
 */
#include "quests/tutorial/initial/BuildRoadTutorial.h"

#include "quests/tutorial/TutorialManager.h"

namespace kor {

bool BuildRoadTutorial::CanBegin() const {
    return IslandTutorial::CanBegin() && Manager().IsTutorialFinished(TutorialType::BuildResidential);
}

}  // namespace kor
