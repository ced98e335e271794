#include "buildings/HappinessBuilding.h"

#include "buildings/BuildingLevelValues.h"

namespace kor {

void HappinessBuilding::SetHappiness() {
    const kor::BuildingProperties* properties = BuildingProperties();
    if (properties == nullptr) return;
    const std::vector<std::int32_t>& table = properties->HappinessPerLevel();
    const std::int32_t level = CurrentLevel();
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
    Building::SetHasRoad(hasRoad);
    SetHappiness();
}

void HappinessBuilding::OnBoostedPercentageChanged() {
    SetHappiness();
    Serialize();
}

StorageDictionary HappinessBuilding::Serialize() {
    StorageDictionary storage = UpgradableBuilding::Serialize();
    storage.Set(HappinessKey, _currentHappiness);
    return storage;
}

void HappinessBuilding::Deserialize() {
    UpgradableBuilding::Deserialize();
    _currentHappiness = Storage().Get<std::int32_t>(HappinessKey, 0);
}

}  // namespace kor
