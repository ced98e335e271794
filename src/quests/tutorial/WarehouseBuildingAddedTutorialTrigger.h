// A building arrived in the warehouse, which now holds at least one.
#pragma once

#include <cstdint>
#include <string_view>

#include "quests/tutorial/TutorialTrigger.h"

namespace kor {

class BuildingProperties;
class BuildingWarehouseManager;

class WarehouseBuildingAddedTutorialTrigger final : public TutorialTrigger {
public:
    // The buildingWarehouseManager is not owned; without one the trigger never fires.
    WarehouseBuildingAddedTutorialTrigger(TutorialManager& tutorialManager, BuildingWarehouseManager* buildingWarehouseManager);
    ~WarehouseBuildingAddedTutorialTrigger() override;

    bool CanStart() const override;

protected:
    void EnableImpl() override;
    void DisableImpl() override;

private:
    void OnEvent(const BuildingProperties& buildingProperties);

    BuildingWarehouseManager* _collaborator;  // not owned, may be none
};

}  // namespace kor
