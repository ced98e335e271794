#include "quests/tutorial/IslandTutorial.h"

#include "islands/worldmap/WorldMap.h"

namespace kor {

IslandTutorial::IslandTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                               IslandsManager* islandsManager, PopupManager* popupManager, WorldMap* worldMap)
    : Tutorial(std::move(storage), tutorialManager, islandsManager, popupManager), _worldMap(worldMap) {}

bool IslandTutorial::CanBegin() const {
    return Tutorial::CanBegin() && (_worldMap == nullptr || !_worldMap->IsVisible());
}

}  // namespace kor
