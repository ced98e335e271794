/*
 * Walks the player through the building and warehouse popups as a state machine with three inputs:
 * texts dismissed in the view, popups opening and closing, and the slot-unlocked event. Each move
 * goes through SetState, which announces it. FindBuilding keeps _building on a building that can
 * still be stored, and the tutorial stops when an island change or a removed tile leaves none.
 * Begin subscribes to the slot event and Release must undo it, since the handler is bound to this
 * object.
 */
#include "quests/tutorial/BigWarehouseTutorial.h"

#include <algorithm>

#include "buildings/ActivatableBuilding.h"
#include "buildings/Building.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "buildings/warehouse/BuildingWarehousePopupRequest.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/statistics/GameStats.h"
#include "islands/IsometricIsland.h"

namespace kor {

namespace {
using SlotHandler = Callback<void()>;

// A building popup with other content, such as the preview, does not count as opening the
// building.
bool IsUpgradeOf(const PopupRequestPtr& request) {
    const auto* building = dynamic_cast<const BuildingPopupRequest*>(request.get());
    return building != nullptr && building->Content() == BuildingPopupContent::Upgrade;
}
bool IsWarehouse(const PopupRequestPtr& request) {
    return dynamic_cast<const BuildingWarehousePopupRequest*>(request.get()) != nullptr;
}
}  // namespace

BigWarehouseTutorial::BigWarehouseTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                                           IslandsManager* islandsManager, PopupManager* popupManager,
                                           WorldMap* worldMap, GameStats* gameStats,
                                           BuildingWarehouseManager* buildingWarehouseManager,
                                           bool expansionWarehouseTutorialsEnabled)
    : IslandTutorial(std::move(storage), tutorialManager, islandsManager, popupManager, worldMap),
      _gameStats(gameStats),
      _buildingWarehouseManager(buildingWarehouseManager),
      _expansionWarehouseTutorialsEnabled(expansionWarehouseTutorialsEnabled) {}

// Also unsubscribes when the tutorial was not released before; a handler left bound would point at
// a dead object.
BigWarehouseTutorial::~BigWarehouseTutorial() { BigWarehouseTutorial::Release(); }

bool BigWarehouseTutorial::CanPointAt(const GridTile& tile) {
    const auto* building = dynamic_cast<const Building*>(&tile);
    if (building == nullptr || building->State() != BuildingState::Normal) return false;
    const BuildingProperties* properties = building->BuildingProperties();
    if (properties == nullptr || !properties->Movable()) return false;
    if (const auto* upgradable = dynamic_cast<const UpgradableBuilding*>(building);
        upgradable != nullptr && upgradable->IsUpgrading())
        return false;
    // Buildings that need no activation pass; the others must already be activated.
    const auto* activatable = dynamic_cast<const ActivatableBuilding*>(building);
    return activatable == nullptr || activatable->Activated();
}

// Checks again on each call, as a remembered building can start upgrading or leave the island.
// With no current island the island check is skipped.
Building* BigWarehouseTutorial::GetBuilding() const {
    Building* building = _building.Get();
    if (building == nullptr || !CanPointAt(*building)) return nullptr;
    // A building taken off the island (into the warehouse) may live on for a moment: not any more.
    if (const IsometricIsland* island = IsometricIsland::Current()) {
        const auto& onIsland = island->BuildingsOnIsland();
        if (std::find(onIsland.begin(), onIsland.end(), building) == onIsland.end()) return nullptr;
    }
    return building;
}

// Const yet writes the mutable _building, so that CanBegin can use it. The remembered building is
// tried first, so the choice does not jump to another while it remains valid.
bool BigWarehouseTutorial::FindBuilding() const {
    const IsometricIsland* island = IsometricIsland::Current();
    if (island == nullptr) return GetBuilding() != nullptr;
    if (GetBuilding() != nullptr) return true;
    _building = nullptr;
    for (GridTile* tile : island->BuildingsOnIsland()) {
        if (tile != nullptr && CanPointAt(*tile)) {
            _building = dynamic_cast<Building*>(tile);
            break;
        }
    }
    return _building.Get() != nullptr;
}

// The search comes last, so it runs, and may change _building, only when the other conditions
// hold. Nine buildings are not enough, ten are.
bool BigWarehouseTutorial::CanBegin() const {
    return IslandTutorial::CanBegin() && _expansionWarehouseTutorialsEnabled && _gameStats != nullptr &&
           _gameStats->NumberOfBuildings() > MinimumBuildings && FindBuilding();
}

void BigWarehouseTutorial::Begin() {
    IslandTutorial::Begin();
    SetState(TutorialState::IntroText1);
    if (_buildingWarehouseManager != nullptr && !_followingSlots) {
        _buildingWarehouseManager->SlotUnlockedEvent += SlotHandler::Bind(this, &BigWarehouseTutorial::OnSlotUnlocked);
        _followingSlots = true;
    }
}

void BigWarehouseTutorial::Release() {
    IslandTutorial::Release();
    // The flag is set only with a manager present, so it stands in for the null check, and a
    // second call finds nothing to remove.
    if (_followingSlots) {
        _buildingWarehouseManager->SlotUnlockedEvent -= SlotHandler::Bind(this, &BigWarehouseTutorial::OnSlotUnlocked);
        _followingSlots = false;
    }
}

void BigWarehouseTutorial::SetState(TutorialState state) {
    // Stored first, so code run by StateChanged reads the new state.
    _state = state;
    StateChanged(static_cast<std::int32_t>(state));
}

void BigWarehouseTutorial::TextDismissed() {
    switch (_state) {
        case TutorialState::None: SetState(TutorialState::IntroText1); break;
        case TutorialState::IntroText1: SetState(TutorialState::IntroText2); break;
        case TutorialState::IntroText2: SetState(TutorialState::OpenBuilding); break;
        case TutorialState::BuildingOpened: SetState(TutorialState::OpenWarehouse); break;
        case TutorialState::WarehouseOpened1: SetState(TutorialState::WarehouseOpened2); break;
        case TutorialState::WarehouseOpened2: SetState(TutorialState::FinishText); break;
        case TutorialState::FinishText: Finish(); break;
        // These two wait for a popup, so dismissing a text does not move them on.
        case TutorialState::OpenBuilding:
        case TutorialState::OpenWarehouse: break;
    }
}

void BigWarehouseTutorial::OnPopupOpened(const PopupRequestPtr& request) {
    IslandTutorial::OnPopupOpened(request);
    // The current state is not looked at: opening the warehouse during the intro goes straight to
    // WarehouseOpened1.
    if (IsUpgradeOf(request)) {
        SetState(TutorialState::BuildingOpened);
    } else if (IsWarehouse(request)) {
        SetState(TutorialState::WarehouseOpened1);
    }
}

void BigWarehouseTutorial::OnPopupClosed(const PopupRequestPtr& request, bool instant) {
    IslandTutorial::OnPopupClosed(request, instant);
    // The closed popup must match the state. Closing the warehouse in WarehouseOpened1 goes back
    // to asking for it to be opened; in FinishText it ends the tutorial.
    if (_state == TutorialState::BuildingOpened && IsUpgradeOf(request)) {
        SetState(TutorialState::OpenWarehouse);
    } else if (_state == TutorialState::WarehouseOpened1 && IsWarehouse(request)) {
        SetState(TutorialState::OpenWarehouse);
    } else if (_state == TutorialState::FinishText && IsWarehouse(request)) {
        Finish();
    }
}

void BigWarehouseTutorial::OnSlotUnlocked() {
    if (_state == TutorialState::WarehouseOpened2) SetState(TutorialState::FinishText);
}

void BigWarehouseTutorial::OnIslandChanged(IsometricIsland* island) {
    // FindBuilding searches IsometricIsland::Current(), not the argument, so the new island must
    // already be current. Clearing first makes it search afresh.
    _building = nullptr;
    if (island == nullptr || !FindBuilding()) Stop();
}

void BigWarehouseTutorial::TileRemoved() {
    if (FindBuilding()) {
        // The state is the same but the building may be another, so listeners are told to look
        // again.
        FireStateChangedEvent();
    } else {
        Stop();
    }
}

}  // namespace kor
