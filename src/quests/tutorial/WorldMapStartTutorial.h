// On the world map, once the initial tutorial is over: the advisor says that new islands are unlocked
// here and that the airship flies to them. Only while the airship stands on an island and no second
// island is unlocked yet.
#pragma once

#include "quests/tutorial/TwoTextTutorial.h"
#include "quests/tutorial/WorldMapTutorial.h"

namespace kor {

class WorldMapStartTutorial final : public TwoTextTutorial<WorldMapTutorial> {
public:
    enum class TutorialState : std::int32_t { None = 0, UnlockNewIslandsText = 1, MoveAirshipText = 2 };

    WorldMapStartTutorial(StorageDictionary storage, TutorialManager& tutorialManager, IslandsManager* islandsManager,
                          WorldMap* worldMap, PopupManager* popupManager)
        : TwoTextTutorial(std::move(storage), tutorialManager, islandsManager, popupManager, worldMap) {}

    TutorialType GetTutorialType() const override { return TutorialType::WorldMapStart; }
    bool CanBegin() const override;
    bool CanQuit() const override { return false; }
    TutorialState State() const { return static_cast<TutorialState>(Step()); }
};

}  // namespace kor
