// For games in the enabled group of the expansion and big-warehouse A/B flag, once the city has ten
// buildings: the advisor shows how to put a building into the warehouse and how to unlock a slot
// there. It points only at a building the player can store now: standing (Normal), movable,
// activated and not upgrading; without one it waits (stops) until a later trigger finds one.
#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "quests/tutorial/IslandTutorial.h"

namespace kor {

class Building;
class BuildingWarehouseManager;
class GameStats;
class GridTile;
class IsometricIsland;

class BigWarehouseTutorial final : public IslandTutorial {
public:
    enum class TutorialState : std::int32_t {
        None = 0,
        IntroText1 = 1,
        IntroText2 = 2,
        OpenBuilding = 3,
        BuildingOpened = 4,
        OpenWarehouse = 6,
        WarehouseOpened1 = 7,
        WarehouseOpened2 = 8,
        FinishText = 9,
    };

    // A game needs more buildings than this for the tutorial.
    static constexpr std::int32_t MinimumBuildings = 9;

    // The statistics and the warehouse are not owned (no statistics: the tutorial never begins).
    BigWarehouseTutorial(StorageDictionary storage, TutorialManager& tutorialManager, IslandsManager* islandsManager,
                         PopupManager* popupManager, WorldMap* worldMap, GameStats* gameStats,
                         BuildingWarehouseManager* buildingWarehouseManager, bool expansionWarehouseTutorialsEnabled);
    ~BigWarehouseTutorial() override;

    TutorialType GetTutorialType() const override { return TutorialType::BigWarehouse; }
    bool CanBegin() const override;
    bool CanQuit() const override { return false; }
    void Begin() override;
    void Release() override;
    void OnPopupOpened(const PopupRequestPtr& request) override;
    void OnPopupClosed(const PopupRequestPtr& request, bool instant) override;

    TutorialState State() const { return _state; }
    // The building the tutorial points at while it can still be stored, or none.
    Building* GetBuilding() const;

    // Called by the view.
    void TextDismissed();
    void OnIslandChanged(IsometricIsland* island);
    void TileRemoved();

    // Whether the player can put the building into the warehouse now.
    static bool CanPointAt(const GridTile& tile);

private:
    // Keeps the remembered building while it can still be stored, else takes the first such building
    // of the island shown now. Whether a building is remembered.
    bool FindBuilding() const;
    void SetState(TutorialState state);
    void OnSlotUnlocked();

    GameStats* _gameStats;                                // not owned
    BuildingWarehouseManager* _buildingWarehouseManager;  // not owned, may be none
    bool _expansionWarehouseTutorialsEnabled;
    TutorialState _state = TutorialState::None;
    mutable engine::Handle<Building> _building;
    bool _followingSlots = false;
};

}  // namespace kor
