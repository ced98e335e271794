#include "buildings/ActivatableBuilding.h"

namespace kor {

bool ActivatableBuilding::Activated() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties == nullptr || !properties->Activatable() || CurrentLevel() > 0;
}

bool ActivatableBuilding::CanActivate() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr && properties->Activatable() && !Activated();
}

std::int32_t ActivatableBuilding::DisplayLevel() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr && properties->Activatable() ? CurrentLevel() - 1 : CurrentLevel();
}

bool ActivatableBuilding::CanShowUpgradeSign() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    const bool waitsForActivation = properties != nullptr && properties->Activatable() && !Activated();
    return UpgradableBuilding::CanShowUpgradeSign() && !waitsForActivation;
}

}  // namespace kor
