#include "buildings/KorResidentialBuilding.h"

#include <utility>

#include "economy/state/KorIslandState.h"

namespace kor {

void KorResidentialBuilding::SetPeople(std::int32_t people) {
    const std::int32_t difference = people - _currentPeople;
    _currentPeople = people;
    if (difference != 0 && IslandState() != nullptr) IslandState()->AddPopulation(difference);
}

void KorResidentialBuilding::SetMaxPeople(std::int32_t maxPeople) {
    const std::int32_t difference = maxPeople - _currentMaxPeople;
    _currentMaxPeople = maxPeople;
    if (difference != 0 && IslandState() != nullptr) IslandState()->AddHousing(difference);
}

StorageDictionary KorResidentialBuilding::Serialize() {
    StorageDictionary storage = KorBuilding::Serialize();
    storage.Set(PeopleKey, _currentPeople);
    storage.Set(MaxPeopleKey, _currentMaxPeople);
    return storage;
}

void KorResidentialBuilding::Deserialize(StorageDictionary storage) {
    KorBuilding::Deserialize(std::move(storage));
    _currentPeople = Storage().Get<std::int32_t>(PeopleKey, 0);
    _currentMaxPeople = Storage().Get<std::int32_t>(MaxPeopleKey, 0);
}

}  // namespace kor
