/*
 * Links a building to its island: a new happiness value is stored by the base and only the
 * difference goes to the island state, so the totals move without a recount. Taps and long presses
 * pass a chain of checks and end in a popup request, or in the base's handling or nothing. The
 * cash flag travels through Serialize and Deserialize beside the base's keys. The island state has
 * to be known before a change that should reach the totals.
 */
#include "buildings/KorBuilding.h"

#include <memory>
#include <utility>

#include "buildings/Builder.h"
#include "buildings/confirm/BuildConfirmPopupRequest.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "currency/CurrenciesEarnedReason.h"
#include "economy/state/GameState.h"
#include "economy/state/KorIslandState.h"
#include "economy/statistics/GameStats.h"
#include "foundation/config/Multipliers.h"
#include "islands/grid/IsometricGrid.h"
#include "currency/FlyingCurrenciesData.h"
#include "presentation/hud/PlingManager.h"
#include "localization/Localization.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

void KorBuilding::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                             const GridTileProperties* properties, std::optional<GridIndex> index) {
    // Set before the base initialises, so that whatever the base calls on the way already finds
    // the island state.
    if (_islandState == nullptr) _islandState = context.islandState;
    HappinessBuilding::Initialize(std::move(storage), isometricGrid, context, properties, index);
}

void KorBuilding::SetHappiness(std::int32_t value) {
    // Read before the base overwrites it. Going from 5 to 8 reports 3, going from 8 to 5 reports
    // -3, and an equal value reports nothing.
    const std::int32_t old = Happiness();
    HappinessBuilding::SetHappiness(value);
    if (value != old && _islandState != nullptr) _islandState->AddHappiness(value - old);
}

void KorBuilding::SetWasBuiltWithCash(bool wasBuiltWithCash) {
    if (wasBuiltWithCash == _wasBuiltWithCash) return;
    _wasBuiltWithCash = wasBuiltWithCash;
    Serialize();
}

Currency KorBuilding::MultipliedCost(const Currency& cost, MultiplierType type) const {
    // A cost of 24 at a factor of 1.3 gives 31.2 and comes back as 31.
    const Multipliers* multipliers = Context().multipliers;
    if (multipliers == nullptr) return cost;
    return cost.Multiply(multipliers->GetMultiplier(type), RoundingMethod::Nearest, 0);
}

void KorBuilding::ShowCountPling(CountKind kind, std::int32_t difference) {
    PlingManager* plings = GetPlingManager();
    if (plings == nullptr || difference == 0) return;
    const bool more = difference > 0;
    // The sign is carried by the text key and the colour, so the number itself is positive: -3
    // shows "minus" with 3 in red.
    const std::int32_t amount = more ? difference : -difference;
    plings->ShowPling(kind == CountKind::Worker ? PlingType::Worker : PlingType::Citizen,
                      Localization::Format(Localization::Key(more ? "plus" : "minus"), {Localization::Integer(amount)}),
                      more ? TextStyleType::GreenOutlined22 : TextStyleType::RedOutlined22);
}

void KorBuilding::OnBuildingPressed() {
    PopupManager* popups = Context().popupManager;
    // The tap found this building's cell: what stands there, and whether it is finished and idle,
    // is read from the island's record of that cell, and the popup opens on the record's building.
    IsometricGrid* grid = Grid();
    const TileRecord* record = grid != nullptr ? grid->Model().RecordAt(Index()) : nullptr;
    // A tile of another kind gives null here, which the comparison with this building below
    // rejects as well.
    auto* tapped = record != nullptr ? dynamic_cast<KorBuilding*>(grid->TileOf(*record)) : nullptr;
    const bool idle = record != nullptr && record->State() == BuildingState::Normal && !record->UpgradeTimer();
    // Past this check the record exists, and so does the grid it came from; the lines below use
    // the grid without testing it again.
    if (!idle || tapped != this || popups == nullptr) {
        HappinessBuilding::OnBuildingPressed();
        return;
    }
    if (popups->IsShowingPopup()) return;
    const Builder* builder = grid->GetGameObject().GetComponentInParent<Builder>();
    if (builder != nullptr && builder->IsBuilding()) return;
    popups->RequestPopup(std::make_shared<BuildingPopupRequest>(
        *tapped, tapped->CanActivate() ? BuildingPopupContent::Activate : BuildingPopupContent::Upgrade));
}

void KorBuilding::OnBuildingLongPressed() {
    PopupManager* popups = Context().popupManager;
    const kor::BuildingProperties* properties = BuildingProperties();
    // A press that fails a check here ends silently; unlike the tap, it is not handed to the base.
    if (popups == nullptr || properties == nullptr || !properties->Movable()) return;
    if (State() != BuildingState::Normal || IsUpgrading()) return;
    // Not over another popup, nor while the build mode places a building.
    if (popups->IsShowingPopup()) return;
    IsometricGrid* grid = Grid();
    // Without a grid there is no build mode to ask, and the press goes on.
    const Builder* builder = grid != nullptr ? grid->GetGameObject().GetComponentInParent<Builder>() : nullptr;
    if (builder != nullptr && builder->IsBuilding()) return;
    popups->RequestPopup(std::make_shared<BuildConfirmMovePopupRequest>(*this, false));
}

bool KorBuilding::UseGreyShader() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    // Level 0 is the state before activation; without a configuration the building keeps its
    // normal look.
    return properties != nullptr && properties->Activatable() && CurrentLevel() == 0;
}

void KorBuilding::SetGreyShader(bool enabled) {
    SetMaterial(MaterialAssetCollection::Find(enabled ? MaterialType::SpriteGreyScale : MaterialType::SpriteTransparent));
}

void KorBuilding::OnUpgradeCompleted(double completionTime) {
    HappinessBuilding::OnUpgradeCompleted(completionTime);
    const kor::BuildingProperties* properties = BuildingProperties();
    // The level is read after the base's steps. UseGreyShader is virtual, so a kind with its own
    // rule decides here too.
    if (properties != nullptr && properties->Activatable() && CurrentLevel() == 1) SetGreyShader(UseGreyShader());
}

StorageDictionary KorBuilding::Serialize() {
    StorageDictionary storage = HappinessBuilding::Serialize();
    storage.Set(WasBuiltWithCashKey, _wasBuiltWithCash);
    return storage;
}

void KorBuilding::Deserialize(StorageDictionary storage) {
    HappinessBuilding::Deserialize(std::move(storage));
    // Read through Storage() because the parameter was moved from above. A save without the key
    // counts as not paid with cash.
    _wasBuiltWithCash = Storage().Get<bool>(WasBuiltWithCashKey, false);
}

}  // namespace kor
