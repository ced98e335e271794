// The pieces of advice the city advisor gives, from the balance of the city.
#pragma once

#include <cstdint>

namespace kor {

enum class AdviceType : std::int32_t {
    BuildDecorations = 0,
    BuyLand = 1,
    CreateJobs = 2,
    BuildHouses = 3,
    AttractPeople = 4,
    ContinueBuilding = 5,
};

}  // namespace kor
