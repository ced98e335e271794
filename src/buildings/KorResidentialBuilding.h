// The building that houses people: its current people and capacity, whose changes move its island's
// population and housing.
#pragma once

#include <cstdint>
#include <string_view>

#include "buildings/KorBuilding.h"

namespace kor {

class KorResidentialBuilding : public KorBuilding {
public:
    StatisticsBuildingKind StatisticsKind() const override { return StatisticsBuildingKind::Residential; }

    std::int32_t People() const override { return _currentPeople; }
    // Stores the count and reports a change to the island's population.
    void SetPeople(std::int32_t people);
    // The building's capacity.
    std::int32_t MaxPeople() const override { return _currentMaxPeople; }
    // Stores the capacity and reports a change to the island's housing.
    void SetMaxPeople(std::int32_t maxPeople);

    static constexpr std::string_view PeopleKey = "people";
    static constexpr std::string_view MaxPeopleKey = "maxPeople";
    // "people" and "maxPeople" beside the base keys; the read counts are not reported again (the
    // island's totals are saved with the island).
    StorageDictionary Serialize() override;
    void Deserialize(StorageDictionary storage) override;

private:
    std::int32_t _currentPeople = 0;
    std::int32_t _currentMaxPeople = 0;
};

}  // namespace kor
