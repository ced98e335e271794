// A building that stands on its island from the start and must first be activated: level 0 is
// inactive, and its first upgrade is its activation (the upgrade command always allows it, but not
// while the activation runs). A building is activatable only when its
// configuration places it on the island (its grid position).
#pragma once

#include <cstdint>

#include "buildings/UpgradableBuilding.h"

namespace kor {

class ActivatableBuilding : public UpgradableBuilding {
public:
    // True for a building that is not activatable, or from level 1.
    bool Activated() const;
    bool CanActivate() const;
    // One less for an activatable building: its activation is level 1.
    std::int32_t DisplayLevel() const override;
    // An activatable building shows its sign only once it is activated.
    bool CanShowUpgradeSign() const override;
};

}  // namespace kor
