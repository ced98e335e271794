// Opening or closing the world map may let a world-map or island tutorial begin.
#pragma once

#include <cstdint>
#include <string_view>

#include "quests/tutorial/TutorialTrigger.h"

namespace kor {

class WorldMap;

class WorldMapTutorialTrigger final : public TutorialTrigger {
public:
    // The worldMap is not owned; without one the trigger never fires.
    WorldMapTutorialTrigger(TutorialManager& tutorialManager, WorldMap* worldMap);
    ~WorldMapTutorialTrigger() override;

    bool CanStart() const override;

protected:
    void EnableImpl() override;
    void DisableImpl() override;

private:
    void OnEvent(bool visible);

    WorldMap* _collaborator;  // not owned, may be none
};

}  // namespace kor
