/*
 * Stores all five figures first and refreshes the bars afterwards, so that the overridden getters
 * already return the new values by then.
 */
#include "hudviews/HUDVisitingCityProgressBars.h"

namespace kor {

void HUDVisitingCityProgressBars::UpdateValues(std::int32_t happiness, std::int32_t population, std::int32_t housing,
                                               std::int32_t employees, std::int32_t jobs) {
    _happiness = happiness;
    _population = population;
    _housing = housing;
    _employees = employees;
    _jobs = jobs;
    UpdateHappiness();
    UpdatePopulation();
    UpdateJobs();
}

}  // namespace kor
