// A building that gives its island happiness per level: the level's entry of the configured table,
// raised by the landmark boost and none without a road. Every city building is one (on the activatable
// building, so its level, upgrades and activation come first).
//
// The contribution follows the building's life: it is recomputed when the construction finishes,
// an upgrade completes, the road flag is written, the boost changes or a demolition is cancelled,
// and it goes to 0 while a demolition runs. A building read back keeps its stored value until then.
#pragma once

#include <cstdint>
#include <string_view>

#include "buildings/ActivatableBuilding.h"

namespace kor {

class HappinessBuilding : public ActivatableBuilding {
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
    void SetHasRoad(bool hasRoad) override;

    // "happiness" after the base keys.
    StorageDictionary Serialize() override;
    void Deserialize(StorageDictionary storage) override;

    // ---- Life-cycle steps (public, so the steps can be driven one by one)
    // The contribution first, then the base steps.
    void OnConstructionFinished() override;
    // The base steps, then the contribution.
    void OnUpgradeCompleted(double completionTime) override;
    // The base steps, then nothing while the building comes down.
    void OnDemolishStarted() override;
    // The contribution first, then the base steps.
    void OnDemolishCancelled() override;

protected:
    // The new boost reaches the contribution, and the state is written.
    void OnBoostedPercentageChanged() override;

private:
    std::int32_t _currentHappiness = 0;
};

}  // namespace kor
