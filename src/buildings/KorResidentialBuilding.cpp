/*
 * Moves people in and out one at a time through a coroutine on the game clock. A pass waits,
 * UpdatePeople chooses and clamps a step, SetPeople sends the difference to the island state, and
 * Serialize writes the result. Capacity runs beside it through SetMaxPeople, derived from level
 * and boost. The island is told differences, not totals, so a count changed past these setters
 * would leave its sums out of step.
 */
#include "buildings/KorResidentialBuilding.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "buildings/BuildingLevelValues.h"
#include "economy/state/KorIslandState.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "foundation/routines/WaitForGameTimeSeconds.h"

namespace kor {

void KorResidentialBuilding::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid,
                                        const GridTileContext& context, const GridTileProperties* properties,
                                        std::optional<GridIndex> index) {
    KorBuilding::Initialize(std::move(storage), isometricGrid, context, properties, index);
    if (State() == BuildingState::Normal) StartResidentialBehavior();
}

void KorResidentialBuilding::SetPeople(std::int32_t people) {
    // Taken before the field is overwritten: going from 5 to 8 adds 3 to the population. Without
    // an island state the count is still stored, but reported nowhere.
    const std::int32_t difference = people - _currentPeople;
    _currentPeople = people;
    if (difference == 0) return;
    if (IslandState() != nullptr) IslandState()->AddPopulation(difference);
    if (GetGameObject().ActiveInHierarchy()) ShowCountPling(CountKind::Citizen, difference);
}

void KorResidentialBuilding::SetMaxPeople(std::int32_t maxPeople) {
    const std::int32_t difference = maxPeople - _currentMaxPeople;
    _currentMaxPeople = maxPeople;
    if (difference != 0 && IslandState() != nullptr) IslandState()->AddHousing(difference);
}

void KorResidentialBuilding::SetMaxPeople() {
    SetMaxPeople(BoostedValue(UnboostedMaxPeople(), ClampedBoostPercentage()));
    // Runs after the new capacity is stored: with 11 people and a capacity falling from 12 to 10,
    // housing changes by -2 and population by -1.
    if (_currentMaxPeople < _currentPeople) SetPeople(_currentMaxPeople);
}

std::int32_t KorResidentialBuilding::UnboostedMaxPeople() const {
    const ResidentialBuildingProperties* properties = ResidentialProperties();
    if (properties == nullptr) return 0;
    return EntryForLevel(properties->PeoplePerLevel(), CurrentLevel(), "people", properties->BaseKey());
}

std::int32_t KorResidentialBuilding::ExtraPeopleNextLevel() const {
    const ResidentialBuildingProperties* properties = ResidentialProperties();
    return properties != nullptr ? ExtraForNextLevel(properties->PeoplePerLevel(), CurrentLevel()) : 0;
}

bool KorResidentialBuilding::UpdatePeople() {
    if (IslandState() == nullptr) throw std::logic_error("A residential building's people stepped without its island");
    // Leaving is the default, so a missing road costs a person whatever the happiness. With a
    // road, happiness 120 against population 119 gives 1, against 120 gives 0, and against 121
    // keeps -1.
    std::int32_t step = -1;
    const std::int32_t happiness = IslandState()->AvailableHappiness();
    const std::int32_t population = IslandState()->Population();
    // HasRoad is true for a building that needs none.
    if (HasRoad() && happiness >= population) step = happiness > population ? 1 : 0;
    // At the ends a step becomes no change: 10 + 1 at capacity 10 stays 10, and 0 - 1 stays 0.
    const std::int32_t count = std::max(std::min(_currentPeople + step, _currentMaxPeople), 0);
    if (count == _currentPeople) return false;
    SetPeople(count);
    Serialize();
    return true;
}

float KorResidentialBuilding::UnchangedWaitTime() const { return engine::Random::Range(2.0f, 30.0f); }
float KorResidentialBuilding::ChangedWaitTime() const { return engine::Random::Range(1.0f, 3.0f); }

bool KorResidentialBuilding::IsResidentialBehaviorRunning() const {
    return GameRoutineRunner() != nullptr && GameRoutineRunner()->IsRunning(_residentialBehaviourRoutine);
}

void KorResidentialBuilding::StartResidentialBehavior() {
    // A building on no island (a build-mode grid of its own) has nowhere to take people from.
    if (IslandState() == nullptr) return;
    if (GameRoutineRunner() == nullptr || GetTiming() == nullptr)
        throw std::logic_error("The people routine started before the building knew its island, clock and runner");
    // Keeps one routine per building; a second would step the people twice as often.
    StopResidentialBehavior();
    _residentialBehaviourRoutine = GameRoutineRunner()->StartCoroutine(ResidentialBehaviour());
}

void KorResidentialBuilding::StopResidentialBehavior() {
    // The running test is false without a runner, so stopping is harmless before a routine was
    // ever started.
    if (IsResidentialBehaviorRunning()) GameRoutineRunner()->StopCoroutine(_residentialBehaviourRoutine);
    _residentialBehaviourRoutine = {};
}

engine::Routine KorResidentialBuilding::ResidentialBehaviour() {
    bool changed = true;
    while (true) {
        WaitForGameTimeSeconds wait(*GetTiming(), changed ? ChangedWaitTime() : UnchangedWaitTime());
        co_yield std::move(wait);
        changed = UpdatePeople();
    }
}

void KorResidentialBuilding::OnConstructionFinished() {
    SetMaxPeople();
    KorBuilding::OnConstructionFinished();
    StartResidentialBehavior();
}

void KorResidentialBuilding::OnUpgradeCompleted(double completionTime) {
    KorBuilding::OnUpgradeCompleted(completionTime);
    SetMaxPeople();
}

void KorResidentialBuilding::OnBoostedPercentageChanged() {
    KorBuilding::OnBoostedPercentageChanged();
    SetMaxPeople();
    Serialize();
}

void KorResidentialBuilding::OnDemolishStarted() {
    KorBuilding::OnDemolishStarted();
    StopResidentialBehavior();
    // Goes through the setters so the island loses this building's share: 8 people in a capacity
    // of 10 take 8 from population and 10 from housing.
    SetPeople(0);
    SetMaxPeople(0);
}

void KorResidentialBuilding::OnDemolishCancelled() {
    // Only the capacity comes back here; people who left when demolition started are not restored,
    // and the routine refills the building step by step.
    SetMaxPeople();
    KorBuilding::OnDemolishCancelled();
    StartResidentialBehavior();
}

StorageDictionary KorResidentialBuilding::Serialize() {
    StorageDictionary storage = KorBuilding::Serialize();
    storage.Set(PeopleKey, _currentPeople);
    storage.Set(MaxPeopleKey, _currentMaxPeople);
    return storage;
}

void KorResidentialBuilding::Deserialize(StorageDictionary storage) {
    // The dictionary is moved into the base call, so the counts are read from Storage()
    // afterwards.
    KorBuilding::Deserialize(std::move(storage));
    // The island's totals are saved with the island, so the read counts are not reported again.
    _currentPeople = Storage().Get<std::int32_t>(PeopleKey, 0);
    _currentMaxPeople = Storage().Get<std::int32_t>(MaxPeopleKey, 0);
}

void KorResidentialBuilding::OnDestroy() {
    // The coroutine works on this object's members, so it must not outlive the building.
    StopResidentialBehavior();
    KorBuilding::OnDestroy();
}

}  // namespace kor
