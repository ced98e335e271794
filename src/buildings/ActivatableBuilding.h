// A building that stands on its island from the start and must first be activated: level 0 is
// inactive, and its first upgrade is its activation (the upgrade command always allows it, but not
// while the activation runs). A building is activatable only when its
// configuration places it on the island (its grid position). While it waits, its activate hint (a tap
// on it is a tap on the building) stands over it.
#pragma once

#include <cstdint>

#include "buildings/UpgradableBuilding.h"

namespace kor {

class ActivatableBuilding : public UpgradableBuilding {
public:
    void Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                    const GridTileProperties* properties, std::optional<GridIndex> index) override;

    // True for a building that is not activatable, or from level 1.
    bool Activated() const;
    bool CanActivate() const;
    // One less for an activatable building: its activation is level 1.
    std::int32_t DisplayLevel() const override;
    // An activatable building shows its sign only once it is activated.
    bool CanShowUpgradeSign() const override;
    // The level the player reads (the argument aside); an inactive building shows none.
    void UpdateLevelIcon(std::int32_t level) override;
    // The activate hint while the building waits for its activation and none runs.
    void UpdateActivateHintIcon();

protected:
    void OnUpgradeStarted() override;
    void OnUpgradeCompleted(double completionTime) override;

private:
    bool IsActivatable() const;
};

}  // namespace kor
