// One island's totals: happiness, population, housing, employees and jobs. Buildings report every
// change of their own contribution here; the island stores its values in its "IslandState" dictionary
// and passes each change on to the island-wide totals of the game state, so that those stay the sums
// over all islands. A read-only copy of another player's island uses the same class but passes
// nothing on. Once the island is loaded it recounts its values from the buildings present and repairs
// any difference.
//
// A plain part of the model, so that what changes the city can change it without a scene. One exists
// per loaded island: the island's bootstrapper owns it (and initialises it) for as long as the island
// scene lives; the island's buildings hold it as a non-owning pointer. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "economy/state/StateValue.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class GameState;
class IIslandStateContributor;

class KorIslandState final {
public:
    // The island's dictionary inside its own dictionary of the game root, and its keys (also read by
    // the game state's check of the island-wide totals).
    static constexpr std::string_view StorageKey = "IslandState";
    static constexpr std::string_view HappinessKey = "Happiness";
    static constexpr std::string_view PopulationKey = "Population";
    static constexpr std::string_view HousingKey = "Housing";
    static constexpr std::string_view EmployeesKey = "Employees";
    static constexpr std::string_view JobsKey = "Jobs";

    using ValueChangedHandler =
        Callback<void(std::string_view key, const StateValue& oldValue, const StateValue& newValue)>;

    // storage: the island's "IslandState" dictionary; gameState: receives the changes unless
    // readOnly (not owned, must outlive this island state); baseHappiness: the island's happiness
    // without buildings. On the island's first load (no stored happiness) the happiness becomes the
    // base happiness, which also joins the island-wide total.
    void Initialize(StorageDictionary storage, GameState& gameState, std::int32_t baseHappiness, bool readOnly);

    std::int32_t Happiness() const { return _happiness; }
    std::int32_t Population() const { return _population; }
    std::int32_t Housing() const { return _housing; }
    std::int32_t Employees() const { return _employees; }
    std::int32_t Jobs() const { return _jobs; }

    // The island-wide figures (not the island's own): residential buildings fill up from the
    // available happiness, commercial buildings from the available population.
    std::int32_t AvailableHappiness() const;
    std::int32_t AvailablePopulation() const;

    // Signed changes reported by the buildings; passed on to the island-wide totals unless read-only.
    void AddHappiness(std::int32_t smiles);
    void AddPopulation(std::int32_t pop);
    void AddHousing(std::int32_t room);
    void AddEmployees(std::int32_t emp);
    void AddJobs(std::int32_t jobs);

    // Recounts employees and jobs, population and housing, then happiness from the island's buildings
    // (the caller passes those present on the island; not kept); a difference is logged as a warning,
    // stored, and (unless read-only) moves the island-wide totals by the same amount.
    void LoadValuesFromBuildings(std::span<const IIslandStateContributor* const> buildings);

    // Raised by every setter, also when the value is unchanged.
    Event<void(std::string_view key, const StateValue& oldValue, const StateValue& newValue)> ValueChanged;

private:
    void SetHappiness(std::int32_t value) { SetValue(HappinessKey, _happiness, value); }
    void SetPopulation(std::int32_t value) { SetValue(PopulationKey, _population, value); }
    void SetHousing(std::int32_t value) { SetValue(HousingKey, _housing, value); }
    void SetEmployees(std::int32_t value) { SetValue(EmployeesKey, _employees, value); }
    void SetJobs(std::int32_t value) { SetValue(JobsKey, _jobs, value); }
    void SetValue(std::string_view key, std::int32_t& field, std::int32_t value);

    StorageDictionary _storage;
    GameState* _gameState = nullptr;  // not owned
    std::int32_t _baseHappiness = 0;
    std::int32_t _happiness = 0;
    std::int32_t _population = 0;
    std::int32_t _housing = 0;
    std::int32_t _employees = 0;
    std::int32_t _jobs = 0;
    bool _propagate = false;
};

}  // namespace kor
