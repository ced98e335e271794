/*
 * Turns the level, the road flag and the boost into one stored happiness figure. The life-cycle
 * methods wrap the base building's steps and go through SetHappiness() to recompute that figure,
 * or set it to 0 when a demolition starts. Saving writes the figure, and loading takes it back as
 * stored, without a recomputation.
 */
#include "buildings/HappinessBuilding.h"

#include <utility>

#include "buildings/BuildingLevelValues.h"

namespace kor {

void HappinessBuilding::SetHappiness() {
    const kor::BuildingProperties* properties = BuildingProperties();
    if (properties == nullptr) return;
    const std::vector<std::int32_t>& table = properties->HappinessPerLevel();
    const std::int32_t level = CurrentLevel();
    // A level outside the table keeps the previous contribution; with 3 entries, levels 0 to 2
    // pass and 3 returns here.
    if (level < 0 || static_cast<std::size_t>(level) >= table.size()) return;
    const std::int32_t happiness = BoostedValue(table[static_cast<std::size_t>(level)], ClampedBoostPercentage());
    SetHappiness(HasRoad() ? happiness : 0);
}

std::int32_t HappinessBuilding::UnboostedHappiness() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    if (properties == nullptr || !HasRoad()) return 0;
    return EntryForLevel(properties->HappinessPerLevel(), CurrentLevel(), "happiness", properties->BaseKey());
}

std::int32_t HappinessBuilding::ExtraHappinessNextLevel() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    if (properties == nullptr) return 0;
    return ExtraForNextLevel(properties->HappinessPerLevel(), CurrentLevel());
}

void HappinessBuilding::SetHasRoad(bool hasRoad) {
    // The base call comes first, because the recomputation reads the flag through HasRoad().
    ActivatableBuilding::SetHasRoad(hasRoad);
    SetHappiness();
}

void HappinessBuilding::OnConstructionFinished() {
    SetHappiness();
    ActivatableBuilding::OnConstructionFinished();
}

void HappinessBuilding::OnUpgradeCompleted(double completionTime) {
    ActivatableBuilding::OnUpgradeCompleted(completionTime);
    SetHappiness();
}

void HappinessBuilding::OnDemolishStarted() {
    ActivatableBuilding::OnDemolishStarted();
    // Passes 0 directly, since a recomputation would bring back the table value while the road is
    // there.
    SetHappiness(0);
}

void HappinessBuilding::OnDemolishCancelled() {
    SetHappiness();
    ActivatableBuilding::OnDemolishCancelled();
}

void HappinessBuilding::OnBoostedPercentageChanged() {
    // Recomputed before writing, so the stored figure already includes the new boost.
    SetHappiness();
    Serialize();
}

StorageDictionary HappinessBuilding::Serialize() {
    StorageDictionary storage = ActivatableBuilding::Serialize();
    storage.Set(HappinessKey, _currentHappiness);
    return storage;
}

void HappinessBuilding::Deserialize(StorageDictionary storage) {
    ActivatableBuilding::Deserialize(std::move(storage));
    _currentHappiness = Storage().Get<std::int32_t>(HappinessKey, 0);
}

}  // namespace kor
