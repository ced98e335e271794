#include "buildings/KorBuilding.h"

#include <memory>

#include "economy/state/KorIslandState.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "economy/statistics/GameStats.h"
#include "presentation/popups/PopupManager.h"
#include "foundation/routines/RoutineRunner.h"

namespace kor {

void KorBuilding::SetHappiness(std::int32_t value) {
    const std::int32_t old = Happiness();
    HappinessBuilding::SetHappiness(value);
    if (value != old && _islandState != nullptr) _islandState->AddHappiness(value - old);
}

void KorBuilding::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                             const GridTileProperties* properties, std::optional<GridIndex> index) {
    GridTile::Initialize(storage, isometricGrid, context, properties, index);
    if (_islandState == nullptr) Initialize(context.islandState);
    InitializeFromContext(context);
    // Without the game's runner (the build mode's preview, a test grid) the building stays a tile
    // that runs nothing.
    if (context.routineRunner == nullptr) return;
    // The hook is read at each request, so a building made before the start-up set it still uploads.
    Initialize(*context.routineRunner, [] {
        if (const SaveUploadRequest& hook = SaveUploadHook()) hook();
    }, std::move(storage));
}

void KorBuilding::OnUpgradeCompleted(double completionTime) {
    HappinessBuilding::OnUpgradeCompleted(completionTime);
    const kor::BuildingProperties* properties = BuildingProperties();
    if (GameStats* stats = Context().gameStats; stats != nullptr && properties != nullptr) {
        const std::int32_t level = CurrentLevel();
        if (level == 10) stats->AddNumberOfLevel10Upgrades(1);
        if (level == properties->MaximumLevel() && properties->MaximumLevel() > 1) stats->AddNumberOfMaxLevelBuildings(1);
        // An activation is no upgrade.
        if (!properties->Activatable() || level > 1) stats->AddNumberOfUpgrades(1);
    }
    RequestSaveUpload();
}

void KorBuilding::OnBuildingPressed() {
    PopupManager* popups = Context().popupManager;
    // A building the build mode put on the grid before it has a life of its own counts as working.
    const bool working = State() == BuildingState::Normal ||
                         (State() == BuildingState::Preview && Status() == GridTileStatus::Created);
    if (!working || popups == nullptr) {
        HappinessBuilding::OnBuildingPressed();
        return;
    }
    popups->RequestPopup(std::make_shared<BuildingPopupRequest>(*this, BuildingPopupContent::Upgrade));
}

StorageDictionary KorBuilding::Serialize() {
    StorageDictionary storage = HappinessBuilding::Serialize();
    storage.Set(WasBuiltWithCashKey, _wasBuiltWithCash);
    return storage;
}

void KorBuilding::Deserialize() {
    HappinessBuilding::Deserialize();
    _wasBuiltWithCash = Storage().Get<bool>(WasBuiltWithCashKey, false);
}

}  // namespace kor
