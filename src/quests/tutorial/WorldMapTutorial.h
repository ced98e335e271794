// A tutorial that plays on the world map: it may begin only while the map is shown.
#pragma once

#include "quests/tutorial/Tutorial.h"

namespace kor {

class WorldMapTutorial : public Tutorial {
public:
    // The world map is not owned; without one the tutorial never begins.
    WorldMapTutorial(StorageDictionary storage, TutorialManager& tutorialManager, IslandsManager* islandsManager,
                     PopupManager* popupManager, WorldMap* worldMap)
        : Tutorial(std::move(storage), tutorialManager, islandsManager, popupManager, worldMap) {}

    bool CanBegin() const override;
};

}  // namespace kor
