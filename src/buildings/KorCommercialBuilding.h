// The building that gives jobs: its current employees and jobs, whose changes move its island's
// employees and jobs.
#pragma once

#include <cstdint>

#include "buildings/KorBuilding.h"

namespace kor {

class KorCommercialBuilding : public KorBuilding {
public:
    std::int32_t Employees() const override { return _currentEmployees; }
    // Stores the count and reports a change to the island's employees.
    void SetEmployees(std::int32_t employees);
    // The building's jobs.
    std::int32_t MaxEmployees() const override { return _currentMaxEmployees; }
    // Stores the count and reports a change to the island's jobs.
    void SetMaxEmployees(std::int32_t maxEmployees);

private:
    std::int32_t _currentEmployees = 0;
    std::int32_t _currentMaxEmployees = 0;
};

}  // namespace kor
