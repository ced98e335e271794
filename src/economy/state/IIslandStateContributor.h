// A building's share of its island's totals, as the island state's recount reads it from the
// buildings present on the island: happiness from every building, employees and jobs from commercial
// buildings, people and housing from residential ones (the others give 0). The buildings implement
// it; whoever asks for the recount hands them to the island state through it, since the buildings
// build on the economy.
#pragma once

#include <cstdint>

namespace kor {

class IIslandStateContributor {
public:
    virtual ~IIslandStateContributor() = default;

    virtual std::int32_t Happiness() const = 0;
    virtual std::int32_t Employees() const { return 0; }
    virtual std::int32_t MaxEmployees() const { return 0; }
    virtual std::int32_t People() const { return 0; }
    virtual std::int32_t MaxPeople() const { return 0; }
};

}  // namespace kor
