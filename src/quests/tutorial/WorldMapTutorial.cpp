#include "quests/tutorial/WorldMapTutorial.h"

#include "islands/worldmap/WorldMap.h"

namespace kor {

WorldMapTutorial::WorldMapTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                                   IslandsManager* islandsManager, PopupManager* popupManager, WorldMap* worldMap)
    : Tutorial(std::move(storage), tutorialManager, islandsManager, popupManager), _worldMap(worldMap) {}

bool WorldMapTutorial::CanBegin() const {
    return Tutorial::CanBegin() && _worldMap != nullptr && _worldMap->IsVisible();
}

}  // namespace kor
