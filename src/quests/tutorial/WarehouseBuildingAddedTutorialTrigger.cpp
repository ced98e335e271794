/*
 * Asks the manager to try its tutorials when a building is added to the warehouse. Enabling
 * subscribes OnEvent to the warehouse manager, and the event passes through the base class, which
 * drops it if the warehouse is empty.
 */
#include "quests/tutorial/WarehouseBuildingAddedTutorialTrigger.h"

#include "buildings/BuildingWarehouseManager.h"

namespace kor {

WarehouseBuildingAddedTutorialTrigger::WarehouseBuildingAddedTutorialTrigger(TutorialManager& tutorialManager, BuildingWarehouseManager* buildingWarehouseManager)
    : TutorialTrigger(tutorialManager), _collaborator(buildingWarehouseManager) {}

// Unsubscribes while this object is still whole; otherwise the event would keep a callback to a
// destroyed trigger. The warehouse manager must therefore outlive an enabled trigger.
WarehouseBuildingAddedTutorialTrigger::~WarehouseBuildingAddedTutorialTrigger() { Disable(); }

bool WarehouseBuildingAddedTutorialTrigger::CanStart() const { return _collaborator != nullptr && _collaborator->AllBuildingsCount() > 0; }

void WarehouseBuildingAddedTutorialTrigger::EnableImpl() {
    if (_collaborator != nullptr) _collaborator->WarehouseBuildingAddedEvent += Callback<void(const BuildingProperties&)>::Bind(this, &WarehouseBuildingAddedTutorialTrigger::OnEvent);
}

void WarehouseBuildingAddedTutorialTrigger::DisableImpl() {
    // The callback is bound afresh from the same object and method as in EnableImpl, which is how
    // the event finds the one to remove.
    if (_collaborator != nullptr) _collaborator->WarehouseBuildingAddedEvent -= Callback<void(const BuildingProperties&)>::Bind(this, &WarehouseBuildingAddedTutorialTrigger::OnEvent);
}

void WarehouseBuildingAddedTutorialTrigger::OnEvent(const BuildingProperties& /*buildingProperties*/) { TryStartTutorial(); }

}  // namespace kor
