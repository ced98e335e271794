// Once the initial tutorial is over and a new building waits in the warehouse, the advisor points at
// the warehouse button; opening the warehouse and closing it again completes the tutorial.
#pragma once

#include <cstdint>

#include "quests/tutorial/IslandTutorial.h"

namespace kor {

class BuildingWarehouseManager;

class WarehouseTutorial final : public IslandTutorial {
public:
    enum class TutorialState : std::int32_t {
        None = 0,
        OpenDialog = 1,
    };

    // The warehouse is not owned (none: the tutorial never begins).
    WarehouseTutorial(StorageDictionary storage, TutorialManager& tutorialManager, IslandsManager* islandsManager,
                      PopupManager* popupManager, WorldMap* worldMap, BuildingWarehouseManager* warehouseManager);

    TutorialType GetTutorialType() const override { return TutorialType::Warehouse; }
    bool CanBegin() const override;
    bool CanQuit() const override { return false; }
    void Begin() override;

    TutorialState State() const { return _state; }

private:
    void SetState(TutorialState state);

    BuildingWarehouseManager* _warehouseManager;  // not owned, may be none
    TutorialState _state = TutorialState::None;
};

}  // namespace kor
