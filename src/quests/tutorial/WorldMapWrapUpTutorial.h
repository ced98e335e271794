// On the first island reached by the airship after the world map tutorial: the advisor closes with
// two texts (build more, unlock more islands). Never on the first island.
#pragma once

#include "quests/tutorial/IslandTutorial.h"
#include "quests/tutorial/TwoTextTutorial.h"

namespace kor {

class WorldMapWrapUpTutorial final : public TwoTextTutorial<IslandTutorial> {
public:
    enum class TutorialState : std::int32_t { None = 0, BuildMoreText = 1, UnlockMoreIslandsText = 2 };

    WorldMapWrapUpTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                           IslandsManager* islandsManager, PopupManager* popupManager, WorldMap* worldMap)
        : TwoTextTutorial(std::move(storage), tutorialManager, islandsManager, popupManager, worldMap) {}

    TutorialType GetTutorialType() const override { return TutorialType::WorldMapWrapUp; }
    bool CanBegin() const override;
    bool CanQuit() const override { return false; }
    TutorialState State() const { return static_cast<TutorialState>(Step()); }
};

}  // namespace kor
