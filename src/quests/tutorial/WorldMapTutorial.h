// A tutorial that plays on the world map: it may begin only while the map is shown.
#pragma once

#include "quests/tutorial/Tutorial.h"

namespace kor {

class WorldMap;

class WorldMapTutorial : public Tutorial {
public:
    // The world map is not owned; without one the tutorial never begins.
    WorldMapTutorial(StorageDictionary storage, TutorialManager& tutorialManager, IslandsManager* islandsManager,
                     PopupManager* popupManager, WorldMap* worldMap);

    bool CanBegin() const override;

protected:
    WorldMap* GetWorldMap() const { return _worldMap; }

private:
    WorldMap* _worldMap;  // not owned, may be none
};

}  // namespace kor
