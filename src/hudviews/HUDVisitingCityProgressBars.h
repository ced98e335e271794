// The city bars of the visiting heads-up display: the visited player's totals, as the visit's data
// gives them.
#pragma once

#include <cstdint>

#include "hudviews/HUDCityProgressBars.h"

namespace kor {

class HUDVisitingCityProgressBars final : public HUDCityProgressBars {
public:
    // Stores the five figures and shows all three bars.
    void UpdateValues(std::int32_t happiness, std::int32_t population, std::int32_t housing, std::int32_t employees,
                      std::int32_t jobs);

protected:
    std::int32_t Happiness() const override { return _happiness; }
    std::int32_t Population() const override { return _population; }
    std::int32_t Housing() const override { return _housing; }
    std::int32_t Employees() const override { return _employees; }
    std::int32_t Jobs() const override { return _jobs; }

private:
    std::int32_t _happiness = 0;
    std::int32_t _population = 0;
    std::int32_t _housing = 0;
    std::int32_t _employees = 0;
    std::int32_t _jobs = 0;
};

}  // namespace kor
