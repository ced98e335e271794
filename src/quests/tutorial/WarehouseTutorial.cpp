/*
 * Holds the start condition and the single step of a tutorial about new warehouse buildings; each
 * step is stored, then reported as its number.
 */
#include "quests/tutorial/WarehouseTutorial.h"

#include "buildings/BuildingWarehouseManager.h"
#include "quests/tutorial/TutorialManager.h"

namespace kor {

WarehouseTutorial::WarehouseTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                                     IslandsManager* islandsManager, PopupManager* popupManager, WorldMap* worldMap,
                                     BuildingWarehouseManager* warehouseManager)
    : IslandTutorial(std::move(storage), tutorialManager, islandsManager, popupManager, worldMap),
      _warehouseManager(warehouseManager) {}

bool WarehouseTutorial::CanBegin() const {
    // The null test stands before the count because && stops at the first false: with no warehouse
    // the count is never asked for.
    return IslandTutorial::CanBegin() && Manager().InitialTutorialFinished() && _warehouseManager != nullptr &&
           _warehouseManager->NewBuildingCount() > 0;
}

void WarehouseTutorial::Begin() {
    IslandTutorial::Begin();
    SetState(TutorialState::OpenDialog);
}

void WarehouseTutorial::SetState(TutorialState state) {
    // Stored before the report, so whoever reacts to StateChanged already reads the new step from
    // State().
    _state = state;
    StateChanged(static_cast<std::int32_t>(state));
}

}  // namespace kor
