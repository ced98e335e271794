/*
 * Asks the manager to try its tutorials whenever the world map is shown or hidden. The trigger
 * sets no condition of its own, so each tutorial's CanBegin decides whether it fits the new view.
 */
#include "quests/tutorial/WorldMapTutorialTrigger.h"

#include "islands/worldmap/WorldMap.h"

namespace kor {

WorldMapTutorialTrigger::WorldMapTutorialTrigger(TutorialManager& tutorialManager, WorldMap* worldMap)
    : TutorialTrigger(tutorialManager), _collaborator(worldMap) {}

// Removes the callback before the object goes; the world map must still exist if the trigger is
// enabled.
WorldMapTutorialTrigger::~WorldMapTutorialTrigger() { Disable(); }

bool WorldMapTutorialTrigger::CanStart() const { return true; }

void WorldMapTutorialTrigger::EnableImpl() {
    if (_collaborator != nullptr) _collaborator->VisibilityChangedEvent += WorldMap::WorldMapVisibilityChanged::Bind(this, &WorldMapTutorialTrigger::OnEvent);
}

void WorldMapTutorialTrigger::DisableImpl() {
    if (_collaborator != nullptr) _collaborator->VisibilityChangedEvent -= WorldMap::WorldMapVisibilityChanged::Bind(this, &WorldMapTutorialTrigger::OnEvent);
}

// The flag is ignored because both directions matter: showing the map suits world-map tutorials,
// hiding it suits island ones.
void WorldMapTutorialTrigger::OnEvent(bool /*visible*/) { TryStartTutorial(); }

}  // namespace kor
