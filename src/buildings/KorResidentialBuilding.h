// The building that houses people: its capacity follows its level and landmark boost; people move in
// one at a time while the island's population is below the happiness of all islands, and out one at
// a time while it is above or the building lacks its road. Its changes move its island's population
// and housing.
#pragma once

#include <cstdint>
#include <string_view>

#include "buildings/KorBuilding.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "engine/core/Routine.h"
#include "foundation/routines/RoutineRunner.h"

namespace kor {

class KorResidentialBuilding : public KorBuilding {
public:
    static constexpr std::string_view PeopleKey = "people";
    static constexpr std::string_view MaxPeopleKey = "maxPeople";

    using KorBuilding::Initialize;

    StatisticsBuildingKind StatisticsKind() const override { return StatisticsBuildingKind::Residential; }

    // The building's Initialize; in state Normal the people routine starts (on the context's game
    // clock and routine runner).
    void Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                    const GridTileProperties* properties, std::optional<GridIndex> index) override;

    // The tile's properties as residential properties; none when the tile has no such configuration.
    const ResidentialBuildingProperties* ResidentialProperties() const {
        return dynamic_cast<const ResidentialBuildingProperties*>(Properties());
    }

    std::int32_t People() const override { return _currentPeople; }
    // Stores the count, reports a change to the island's population and announces it (Citizen).
    void SetPeople(std::int32_t people);
    // The building's capacity (boosted).
    std::int32_t MaxPeople() const override { return _currentMaxPeople; }
    // Stores the capacity and reports a change to the island's housing.
    void SetMaxPeople(std::int32_t maxPeople);
    // The level's capacity raised by the boost; the people are cut to it.
    void SetMaxPeople();
    // The level's configured capacity, and the next level's minus it (0 at the last level).
    std::int32_t UnboostedMaxPeople() const;
    std::int32_t ExtraPeopleNextLevel() const;

    // One step: one more person while the happiness of all islands is above this island's
    // population, one fewer while it is below or the building lacks its road, within 0..capacity. A
    // change is written and saved; returns whether the count changed.
    bool UpdatePeople();
    // Restarts the routine that steps the people on the game clock: ChangedWaitTime after a change
    // (the first wait counts as one), else UnchangedWaitTime. Without an island state nothing starts;
    // on an island without the game's clock or runner it throws.
    void StartResidentialBehavior();
    void StopResidentialBehavior();
    bool IsResidentialBehaviorRunning() const;
    // Random game seconds: 2 to 30 after a step without change, 1 to 3 after a change.
    virtual float UnchangedWaitTime() const;
    virtual float ChangedWaitTime() const;

    // The base costs times the residential upgrade factors, rounded to whole amounts (halves to even).
    Currency UpgradeCost() const override {
        return MultipliedCost(KorBuilding::UpgradeCost(), MultiplierType::ResidentialCashCostUpgrade);
    }
    Currency UpgradeInstantCost() const override {
        return MultipliedCost(KorBuilding::UpgradeInstantCost(), MultiplierType::ResidentialInstantGoldCostUpgrade);
    }

    // ---- Life-cycle reactions, each in the order given
    // Capacity, happiness, then the routine.
    void OnConstructionFinished() override;
    // The base steps, then the capacity.
    void OnUpgradeCompleted(double completionTime) override;
    // Happiness, the routine stops, people and capacity go to 0.
    void OnDemolishStarted() override;
    // Capacity, happiness, the routine.
    void OnDemolishCancelled() override;

    // "people" and "maxPeople" after the base keys.
    StorageDictionary Serialize() override;
    void Deserialize(StorageDictionary storage) override;

protected:
    void OnBoostedPercentageChanged() override;
    void OnDestroy() override;

private:
    engine::Routine ResidentialBehaviour();

    std::int32_t _currentPeople = 0;
    std::int32_t _currentMaxPeople = 0;
    RoutineRunner::RoutineId _residentialBehaviourRoutine;
};

}  // namespace kor
