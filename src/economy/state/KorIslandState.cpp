/*
 * Keeps one island's happiness, population, housing, employees and jobs as cached fields backed by
 * a storage dictionary, and carries their changes into the game state's island-wide totals.
 * Initialize must run first, since it supplies the storage, the game state and the flag that
 * decides whether changes propagate. After that the Add methods apply single changes, while
 * LoadValuesFromBuildings recounts everything and corrects the totals by the difference. A
 * read-only island still updates its own values but leaves the island-wide totals alone.
 */
#include "economy/state/KorIslandState.h"

#include <string>

#include "economy/state/GameState.h"
#include "economy/state/IIslandStateContributor.h"
#include "foundation/application/Log.h"

namespace kor {

void KorIslandState::Initialize(StorageDictionary storage, GameState& gameState, std::int32_t baseHappiness,
                                bool readOnly) {
    _storage = std::move(storage);
    _gameState = &gameState;
    _baseHappiness = baseHappiness;
    // Must be set, like the game state pointer, before the AddHappiness call below, which reads
    // both.
    _propagate = !readOnly;
    if (_storage.Contains(HappinessKey)) {
        _happiness = _storage.Get<std::int32_t>(HappinessKey, 0);
    } else {
        // The island's first load: its base happiness joins the island-wide total once.
        SetHappiness(0);
        AddHappiness(baseHappiness);
    }
    _population = _storage.Get<std::int32_t>(PopulationKey, 0);
    _housing = _storage.Get<std::int32_t>(HousingKey, 0);
    _employees = _storage.Get<std::int32_t>(EmployeesKey, 0);
    _jobs = _storage.Get<std::int32_t>(JobsKey, 0);
}

// Returns the island-wide total, not this island's share, and 0 before Initialize.
std::int32_t KorIslandState::AvailableHappiness() const { return _gameState ? _gameState->GlobalHappiness() : 0; }

std::int32_t KorIslandState::AvailablePopulation() const { return _gameState ? _gameState->GlobalPopulation() : 0; }

// Field and storage are both updated before the event, so a listener that reads the state back
// finds the new value. The event is raised even when the value stays the same.
void KorIslandState::SetValue(std::string_view key, std::int32_t& field, std::int32_t value) {
    const std::int32_t old = field;
    field = value;
    _storage.Set(key, value);
    ValueChanged.Invoke(key, StateValue(old), StateValue(value));
}

// Takes a signed change; a negative one lowers the island's value and the island-wide total alike.
void KorIslandState::AddHappiness(std::int32_t smiles) {
    SetHappiness(_happiness + smiles);
    if (_propagate) _gameState->AddGlobalHappiness(smiles);
}

void KorIslandState::AddPopulation(std::int32_t pop) {
    SetPopulation(_population + pop);
    if (_propagate) _gameState->AddGlobalPopulation(pop);
}

void KorIslandState::AddHousing(std::int32_t room) {
    SetHousing(_housing + room);
    if (_propagate) _gameState->AddGlobalHousing(room);
}

void KorIslandState::AddEmployees(std::int32_t emp) {
    SetEmployees(_employees + emp);
    if (_propagate) _gameState->AddGlobalEmployees(emp);
}

void KorIslandState::AddJobs(std::int32_t jobs) {
    SetJobs(_jobs + jobs);
    if (_propagate) _gameState->AddGlobalJobs(jobs);
}

void KorIslandState::LoadValuesFromBuildings(std::span<const IIslandStateContributor* const> buildings) {
    std::int32_t employees = 0;
    std::int32_t jobs = 0;
    std::int32_t population = 0;
    std::int32_t housing = 0;
    // Starts from the base because no building reports it; with base 10 and buildings giving 5 and
    // -2 the recount yields 13.
    std::int32_t happiness = _baseHappiness;
    for (const IIslandStateContributor* building : buildings) {
        employees += building->Employees();
        jobs += building->MaxEmployees();
        population += building->People();
        housing += building->MaxPeople();
        happiness += building->Happiness();
    }

    if (employees != _employees || jobs != _jobs) {
        Log::Warning("Employees gamestate values changed from " + std::to_string(_employees) + "/" +
                             std::to_string(_jobs) + " to " + std::to_string(employees) + "/" + std::to_string(jobs) +
                             ".");
        // The total moves by the difference, which has to be taken while the field still holds the
        // old count. With 12/20 stored and 15/20 recounted, jobs add 0 and employees add 3.
        if (_propagate) _gameState->AddGlobalJobs(jobs - _jobs);
        SetJobs(jobs);
        if (_propagate) _gameState->AddGlobalEmployees(employees - _employees);
        SetEmployees(employees);
    }
    if (population != _population || housing != _housing) {
        Log::Warning("Population gamestate values changed from " + std::to_string(_population) + "/" +
                             std::to_string(_housing) + " to " + std::to_string(population) + "/" +
                             std::to_string(housing) + ".");
        if (_propagate) _gameState->AddGlobalHousing(housing - _housing);
        SetHousing(housing);
        if (_propagate) _gameState->AddGlobalPopulation(population - _population);
        SetPopulation(population);
    }
    if (happiness != _happiness) {
        Log::Warning("Happiness gamestate value changed from " + std::to_string(_happiness) + " to " +
                             std::to_string(happiness) + ".");
        // Only the correction is passed on, so the shares of other islands in the total stay
        // intact.
        if (_propagate) _gameState->AddGlobalHappiness(happiness - _happiness);
        SetHappiness(happiness);
    }
}

}  // namespace kor
