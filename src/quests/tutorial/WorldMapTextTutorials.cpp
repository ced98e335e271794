// The conditions of the two text tutorials of the world map.
#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/WorldMap.h"
#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/WorldMapStartTutorial.h"
#include "quests/tutorial/WorldMapWrapUpTutorial.h"

namespace kor {

// The base check comes first and already demands a visible world map. The unlocked count includes
// the starting island, so 1 lets the tutorial begin and 2 rules it out for good.
bool WorldMapStartTutorial::CanBegin() const {
    if (!TwoTextTutorial::CanBegin() || !Manager().InitialTutorialFinished()) return false;
    const WorldMap* map = GetWorldMap();
    const IslandsManager* islands = Islands();
    return map != nullptr && map->Airship().CurrentState() == AirshipState::State::Landed && islands != nullptr &&
           islands->IslandsUnlocked() < 2;
}

// Waits for the unlock tutorial to be finished, then for the player to be on an island other than
// Island01. The null check must stay ahead of the CurrentIsland call.
bool WorldMapWrapUpTutorial::CanBegin() const {
    const IslandsManager* islands = Islands();
    return TwoTextTutorial::CanBegin() && Manager().IsTutorialFinished(TutorialType::WorldMapUnlockIsland) &&
           islands != nullptr && islands->CurrentIsland() != IslandId::Island01;
}

}  // namespace kor
