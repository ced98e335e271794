// The statistic rows that the building popup can show for a building.
#pragma once

#include <cstdint>

namespace kor {

enum class BuildingProperty : std::int32_t {
    People = 0,
    Employees = 1,
    Profit = 2,
    ProfitXp = 3,
    TimeUntilProfit = 4,
    Happiness = 5,
    ConstructionXp = 6,
    BoostPercentage = 7,
    BoostReach = 8,
};

}  // namespace kor
