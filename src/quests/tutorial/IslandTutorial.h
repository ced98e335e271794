// A tutorial that plays on the island: it may begin only while the world map is hidden.
#pragma once

#include "quests/tutorial/Tutorial.h"

namespace kor {

class IslandTutorial : public Tutorial {
public:
    // The world map is not owned; none reads as hidden.
    IslandTutorial(StorageDictionary storage, TutorialManager& tutorialManager, IslandsManager* islandsManager,
                   PopupManager* popupManager, WorldMap* worldMap)
        : Tutorial(std::move(storage), tutorialManager, islandsManager, popupManager, worldMap) {}

    bool CanBegin() const override;
};

}  // namespace kor
