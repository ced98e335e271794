// A building that gives its island happiness per level: the level's entry of the configured table,
// raised by the landmark boost and none without a road. Every city building is one.
//
// The life-cycle reactions below are where the building's life steps (construction finished,
// upgrade completed, demolition started or cancelled) reach the happiness and the kinds built on it;
// each kind runs its own steps around those of its base, in the order its own comment gives.
#pragma once

#include <cstdint>
#include <string_view>

#include "buildings/UpgradableBuilding.h"

namespace kor {

class HappinessBuilding : public UpgradableBuilding {
public:
    static constexpr std::string_view HappinessKey = "happiness";

    // The building's current contribution.
    virtual std::int32_t Happiness() const { return _currentHappiness; }
    // Stores the contribution (kinds that report it to their island override this).
    virtual void SetHappiness(std::int32_t value) { _currentHappiness = value; }
    // Recomputes the contribution from the level, the road and the boost: the table entry raised by
    // the boost with a road, else 0. A level outside the table changes nothing.
    void SetHappiness();

    // 0 without a road, else the level's table entry (no boost).
    std::int32_t UnboostedHappiness() const;
    // The next level's table entry minus this one's (no boost); 0 at the last level.
    std::int32_t ExtraHappinessNextLevel() const;

    // Stores the road flag, then recomputes the contribution.
    void SetHasRoad(bool hasRoad);

    // ---- Life-cycle reactions
    // Construction finished, an upgrade completed, a demolition cancelled: the contribution follows
    // the level again. A demolition started: the building gives nothing while it comes down.
    virtual void OnConstructionFinished() { SetHappiness(); }
    virtual void OnUpgradeCompleted(double completionTime) {
        (void)completionTime;
        SetHappiness();
    }
    virtual void OnDemolishStarted() { SetHappiness(0); }
    virtual void OnDemolishCancelled() { SetHappiness(); }

    // "happiness" after the base keys; a building read back keeps its stored value until one of the
    // reactions above recomputes it.
    StorageDictionary Serialize() override;
    void Deserialize() override;

protected:
    // The new boost reaches the contribution, and the state is written.
    void OnBoostedPercentageChanged() override;

private:
    std::int32_t _currentHappiness = 0;
};

}  // namespace kor
