/*
 * Treats an activatable building at level 0 as not yet activated, and the upgrade that lifts it
 * above 0 as its activation. The building's properties decide whether this applies. The hint icon
 * is worked out afresh from the level and the upgrade state after initialization and after each
 * upgrade starts or completes, always once the base class has done its part.
 */
#include "buildings/ActivatableBuilding.h"

#include "buildings/icons/ButtonGridTileIcon.h"
#include "buildings/icons/GridTileIconManager.h"

namespace kor {

void ActivatableBuilding::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid,
                                     const GridTileContext& context, const GridTileProperties* properties,
                                     std::optional<GridIndex> index) {
    UpgradableBuilding::Initialize(std::move(storage), isometricGrid, context, properties, index);
    if (IsActivatable()) UpdateActivateHintIcon();
}

bool ActivatableBuilding::IsActivatable() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr && properties->Activatable();
}

// A building that is not activatable, or has no properties, counts as activated even at level 0.
bool ActivatableBuilding::Activated() const { return !IsActivatable() || CurrentLevel() > 0; }

bool ActivatableBuilding::CanActivate() const { return IsActivatable() && !Activated(); }

// Activation uses up one level, so level 1 is displayed as 0 and level 3 as 2.
std::int32_t ActivatableBuilding::DisplayLevel() const { return IsActivatable() ? CurrentLevel() - 1 : CurrentLevel(); }

bool ActivatableBuilding::CanShowUpgradeSign() const {
    return UpgradableBuilding::CanShowUpgradeSign() && !CanActivate();
}

// The level passed in is ignored in favour of the display level; before activation the icon is
// left alone.
void ActivatableBuilding::UpdateLevelIcon(std::int32_t /*level*/) {
    if (Activated()) UpgradableBuilding::UpdateLevelIcon(DisplayLevel());
}

void ActivatableBuilding::UpdateActivateHintIcon() {
    GridTileIconManager* icons = IconManager();
    if (icons == nullptr) return;
    if (Activated() || IsUpgrading()) {
        icons->RemoveIcon(GridTileIconType::Activate);
        return;
    }
    if (auto* icon = icons->SetIcon<ButtonGridTileIcon>(GridTileIconType::Activate))
        icon->Init(Callback<void()>::Bind(this, &ActivatableBuilding::OnBuildingPressed));
}

void ActivatableBuilding::OnUpgradeStarted() {
    UpgradableBuilding::OnUpgradeStarted();
    // The activation runs: its arrow shows instead of the hint.
    if (IsActivatable()) UpdateActivateHintIcon();
}

void ActivatableBuilding::OnUpgradeCompleted(double completionTime) {
    UpgradableBuilding::OnUpgradeCompleted(completionTime);
    if (IsActivatable()) UpdateActivateHintIcon();
}

}  // namespace kor
