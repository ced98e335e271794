#include "buildings/KorResidentialBuilding.h"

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

}  // namespace kor
