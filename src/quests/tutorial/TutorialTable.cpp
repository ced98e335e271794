#include "quests/tutorial/TutorialTable.h"

#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/initial/BuildCommercialTutorial.h"
#include "quests/tutorial/initial/BuildCommunityTutorial.h"
#include "quests/tutorial/initial/BuildResidentialTutorial.h"
#include "quests/tutorial/initial/BuildRoadTutorial.h"
#include "quests/tutorial/initial/StartTutorial.h"

namespace kor {

namespace {

template <class T>
void AddIslandTutorial(std::vector<std::unique_ptr<Tutorial>>& table, TutorialManager& manager, TutorialType type) {
    const TutorialManager::Collaborators& c = manager.GetCollaborators();
    table.push_back(
        std::make_unique<T>(manager.StorageFor(type), manager, c.islandsManager, c.popupManager, c.worldMap));
}

}  // namespace

std::vector<std::unique_ptr<Tutorial>> TutorialTable::Build(TutorialManager& manager) {
    std::vector<std::unique_ptr<Tutorial>> table;
    // The initial tutorials of a new game's first island.
    AddIslandTutorial<StartTutorial>(table, manager, TutorialType::Start);
    AddIslandTutorial<BuildResidentialTutorial>(table, manager, TutorialType::BuildResidential);
    AddIslandTutorial<BuildRoadTutorial>(table, manager, TutorialType::BuildRoad);
    AddIslandTutorial<BuildCommercialTutorial>(table, manager, TutorialType::BuildCommercial);
    AddIslandTutorial<BuildCommunityTutorial>(table, manager, TutorialType::BuildCommunity);
    return table;
}

}  // namespace kor
