#include "buildings/KorCommercialBuilding.h"

#include "economy/KorIslandState.h"

namespace kor {

void KorCommercialBuilding::SetEmployees(std::int32_t employees) {
    const std::int32_t difference = employees - _currentEmployees;
    _currentEmployees = employees;
    if (difference != 0 && IslandState() != nullptr) IslandState()->AddEmployees(difference);
}

void KorCommercialBuilding::SetMaxEmployees(std::int32_t maxEmployees) {
    const std::int32_t difference = maxEmployees - _currentMaxEmployees;
    _currentMaxEmployees = maxEmployees;
    if (difference != 0 && IslandState() != nullptr) IslandState()->AddJobs(difference);
}

}  // namespace kor
