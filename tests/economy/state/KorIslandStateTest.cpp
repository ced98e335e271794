// One island's totals: the first load with its base happiness, the propagation of every change into
// the island-wide totals (and its absence on a read-only copy), the buildings' reports, and the
// recount from the buildings its caller hands it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorResidentialBuilding.h"
#include "economy/state/GameStateTestSupport.h"
#include "economy/state/KorIslandState.h"
#include "engine/core/GameObject.h"

namespace kor::testing {
namespace {

// Tests create island states through LoadIsland and buildings through AddBuilding. Value changes
// are collected as text such as "Jobs 0->4", so one comparison checks the keys, the numbers and
// the order of the announcements.
class KorIslandStateTest : public GameStateTest {
protected:
    // A new island state (as each load of the island scene makes one), watched from before its
    // initialisation.
    KorIslandState& LoadIsland(std::string_view island, std::int32_t baseHappiness, bool readOnly) {
        // Holding the states by pointer keeps the returned references valid when the vector grows.
        // Earlier loads stay alive beside later ones, which the second load of the same island
        // relies on.
        KorIslandState& state = *_islands.emplace_back(std::make_unique<KorIslandState>());
        // The handler is attached before Initialize, otherwise the happiness changes made during
        // initialisation would be missed.
        state.ValueChanged += [this](std::string_view key, const StateValue& oldValue, const StateValue& newValue) {
            _changes.push_back(std::string(key) + " " + std::to_string(std::get<std::int32_t>(oldValue)) + "->" +
                               std::to_string(std::get<std::int32_t>(newValue)));
        };
        // The island name selects the storage. Loading the same name twice therefore starts the
        // second state from the values the first one stored.
        state.Initialize(IslandStateStorage(island), State(), baseHappiness, readOnly);
        return state;
    }

    // A building on the island, which the recount is then given.
    template <class T>
    T& AddBuilding(KorIslandState* islandState) {
        // The building reports to the state it is initialised with; a null state means it reports
        // to none. The vector borrows the component and does not own it.
        auto& building = engine::GameObject::Create("Building").AddComponent<T>();
        building.Initialize(islandState);
        _buildings.push_back(&building);
        return building;
    }

    std::vector<std::string> _changes;
    std::vector<const IIslandStateContributor*> _buildings;
    // Declared after _changes and so destroyed before it, since the handlers in these states write
    // to that list.
    std::vector<std::unique_ptr<KorIslandState>> _islands;
};

TEST_F(KorIslandStateTest, FirstLoadAddsTheBaseHappinessOnce) {
    GameState& game = StartGameState();
    KorIslandState& island = LoadIsland("Island01", 20, false);
    // The first entry shows the missing value being set up as 0, the second the base of 20 being
    // added on top.
    EXPECT_EQ(_changes, (std::vector<std::string>{"Happiness 0->0", "Happiness 0->20"}));
    EXPECT_EQ(island.Happiness(), 20);
    EXPECT_EQ(game.GlobalHappiness(), 20);
    // The fallback of -1 tells a missing key apart from a stored number.
    EXPECT_EQ(IslandStateStorage("Island01").Get<std::int32_t>("Happiness", -1), 20);

    _changes.clear();
    // The stored 20 already includes the base. Adding it again would give 40 here and in the
    // island-wide total.
    KorIslandState& again = LoadIsland("Island01", 20, false);
    EXPECT_TRUE(_changes.empty());
    EXPECT_EQ(again.Happiness(), 20);
    EXPECT_EQ(game.GlobalHappiness(), 20);
}

TEST_F(KorIslandStateTest, ChangesReachTheIslandWideTotals) {
    GameState& game = StartGameState();
    KorIslandState& first = LoadIsland("Island01", 5, false);
    KorIslandState& second = LoadIsland("Island02", 3, false);
    first.AddPopulation(10);
    first.AddHousing(12);
    first.AddEmployees(4);
    first.AddJobs(6);
    second.AddPopulation(7);
    second.AddJobs(2);
    // A negative amount lowers both levels: the second island goes from 3 to 2, and the total from
    // 5 + 3 = 8 to 7.
    second.AddHappiness(-1);

    EXPECT_EQ(first.Population(), 10);
    EXPECT_EQ(second.Population(), 7);
    EXPECT_EQ(game.GlobalPopulation(), 17);
    EXPECT_EQ(game.GlobalHousing(), 12);
    EXPECT_EQ(game.GlobalEmployees(), 4);
    EXPECT_EQ(game.GlobalJobs(), 8);
    EXPECT_EQ(game.GlobalHappiness(), 7);
    // Both islands see the island-wide figures.
    EXPECT_EQ(first.AvailablePopulation(), 17);
    // The second island itself has 2 happiness, so 7 can come only from the total. Likewise the 17
    // available people above are not reduced by the 4 employees.
    EXPECT_EQ(second.AvailableHappiness(), 7);
    // The stored values agree, so the next start repairs nothing.
    RestartGameState();
    EXPECT_FALSE(Harness().Log().Contains("does not match"));
    EXPECT_EQ(State().GlobalPopulation(), 17);
}

TEST_F(KorIslandStateTest, ReadOnlyCopyKeepsItsOwnValuesOnly) {
    GameState& game = StartGameState();
    // A total other than zero lets the checks below tell the player's figures from those of the
    // copy.
    game.AddGlobalPopulation(3);
    KorIslandState& copy = LoadIsland("VisitedIsland", 20, true);
    // Read-only does not mean frozen: the copy still receives its base happiness and announces it,
    // but passes nothing on to the totals.
    EXPECT_EQ(_changes, (std::vector<std::string>{"Happiness 0->0", "Happiness 0->20"}));
    copy.AddPopulation(10);
    copy.AddJobs(5);
    copy.AddEmployees(2);
    copy.AddHousing(1);
    copy.AddHappiness(4);
    auto& shop = AddBuilding<KorCommercialBuilding>(&copy);
    shop.SetMaxEmployees(9);
    // The recount replaces what was added by hand. The 5 jobs and 10 people vanish, and the 9 jobs
    // of the shop are what remains.
    copy.LoadValuesFromBuildings(_buildings);

    EXPECT_EQ(copy.Population(), 0);  // recounted from the buildings
    EXPECT_EQ(copy.Jobs(), 9);
    // Back from 24 to the base of 20, because the shop contributes no happiness.
    EXPECT_EQ(copy.Happiness(), 20);
    // The copy still writes to its own storage; the island-wide totals are what it leaves alone.
    EXPECT_EQ(IslandStateStorage("VisitedIsland").Get<std::int32_t>("Jobs", -1), 9);
    EXPECT_EQ(game.GlobalPopulation(), 3);
    EXPECT_EQ(game.GlobalHappiness(), 0);
    EXPECT_EQ(game.GlobalJobs(), 0);
    EXPECT_EQ(game.GlobalEmployees(), 0);
    EXPECT_EQ(game.GlobalHousing(), 0);
    EXPECT_EQ(copy.AvailablePopulation(), 3);  // still the player's own figures
}

TEST_F(KorIslandStateTest, BuildingsReportTheirChanges) {
    GameState& game = StartGameState();
    KorIslandState& island = LoadIsland("Island01", 0, false);
    // Drops the entries made by loading, so the list below holds the reports of the buildings
    // alone.
    _changes.clear();
    auto& shop = AddBuilding<KorCommercialBuilding>(&island);
    auto& house = AddBuilding<KorResidentialBuilding>(&island);
    shop.SetMaxEmployees(4);
    shop.SetEmployees(3);
    shop.SetEmployees(3);  // no change, nothing reported
    house.SetMaxPeople(10);
    house.SetPeople(6);
    // A drop is reported as a difference: 6 to 4 takes 2 from the total, which ends at 4 and not
    // at 10.
    house.SetPeople(4);
    house.SetHappiness(5);
    EXPECT_EQ(_changes, (std::vector<std::string>{"Jobs 0->4", "Employees 0->3", "Housing 0->10", "Population 0->6",
                                                  "Population 6->4", "Happiness 0->5"}));
    EXPECT_EQ(game.GlobalJobs(), 4);
    EXPECT_EQ(game.GlobalEmployees(), 3);
    EXPECT_EQ(game.GlobalHousing(), 10);
    EXPECT_EQ(game.GlobalPopulation(), 4);
    EXPECT_EQ(game.GlobalHappiness(), 5);
}

TEST_F(KorIslandStateTest, RecountRepairsStoredValuesAndMovesTheTotals) {
    GameState& game = StartGameState();
    // Stored 10 employees in 20 jobs, and totals to match.
    IslandStateStorage("Island01").Set("Happiness", std::int32_t{30});
    // These values are stored after the game state has started, so the start could not include
    // them in its totals.
    IslandStateStorage("Island01").Set("Employees", std::int32_t{10});
    IslandStateStorage("Island01").Set("Jobs", std::int32_t{20});
    // The totals are raised by hand to match. The recount moves them by the difference, so without
    // this step the employees would end at 2 instead of 10 + 2 = 12.
    game.AddGlobalEmployees(10);
    game.AddGlobalJobs(20);
    game.AddGlobalHappiness(30);
    // The stored happiness of 30 wins over the base of 25, which is still needed later by the
    // recount.
    KorIslandState& island = LoadIsland("Island01", 25, false);
    // The island's buildings were placed without an island to report to (their values are loaded).
    auto& shopA = AddBuilding<KorCommercialBuilding>(nullptr);
    // The two shops together offer 12 + 8 = 20 jobs and have 8 + 4 = 12 employees, so the job
    // count agrees with the storage and the employee count does not.
    shopA.SetMaxEmployees(12);
    shopA.SetEmployees(8);
    auto& shopB = AddBuilding<KorCommercialBuilding>(nullptr);
    shopB.SetMaxEmployees(8);
    shopB.SetEmployees(4);
    shopB.SetHappiness(5);
    _changes.clear();

    island.LoadValuesFromBuildings(_buildings);

    EXPECT_TRUE(
        Harness().Log().Contains(engine::LogType::Warning, "Employees gamestate values changed from 10/20 to 12/20."));
    EXPECT_FALSE(Harness().Log().Contains("Population gamestate values"));  // 0/0 as stored
    EXPECT_FALSE(Harness().Log().Contains("Happiness gamestate value"));    // 25 base and 5 from a building
    EXPECT_EQ(island.Employees(), 12);
    EXPECT_EQ(island.Jobs(), 20);
    EXPECT_EQ(game.GlobalEmployees(), 12);
    EXPECT_EQ(game.GlobalJobs(), 20);
    EXPECT_EQ(island.Happiness(), 30);  // 25 base and 5 from the building
    // Jobs and employees are written as a pair once either differs, hence the announcement of
    // 20->20. Pairs and values that agree are not announced.
    EXPECT_EQ(_changes, (std::vector<std::string>{"Jobs 20->20", "Employees 10->12"}));
}

TEST_F(KorIslandStateTest, IslandWithoutBuildingsRecountsToItsBaseHappiness) {
    IslandStateStorage("Island02").Set("Happiness", std::int32_t{50});
    IslandStateStorage("Island02").Set("Population", std::int32_t{7});
    IslandStateStorage("Island02").Set("Housing", std::int32_t{9});
    IslandStateStorage("Island02").Set("Employees", std::int32_t{2});
    IslandStateStorage("Island02").Set("Jobs", std::int32_t{3});
    GameState& game = StartGameState();  // takes the island-wide totals from the stored island values
    // Guards the starting point: the total must hold the stored 7 before the recount can be seen
    // to take it away.
    ASSERT_EQ(game.GlobalPopulation(), 7);
    // Removes messages from the start, so the warnings found below come from the load or the
    // recount.
    Harness().Log().Clear();
    KorIslandState& island = LoadIsland("Island02", 20, false);
    // No building was added, so the list is empty. That counts as an island with nothing on it,
    // not as a reason to skip the recount.
    island.LoadValuesFromBuildings(_buildings);

    EXPECT_TRUE(
        Harness().Log().Contains(engine::LogType::Warning, "Employees gamestate values changed from 2/3 to 0/0."));
    EXPECT_TRUE(
        Harness().Log().Contains(engine::LogType::Warning, "Population gamestate values changed from 7/9 to 0/0."));
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Warning, "Happiness gamestate value changed from 50 to 20."));
    EXPECT_EQ(island.Population(), 0);
    EXPECT_EQ(island.Housing(), 0);
    EXPECT_EQ(island.Employees(), 0);
    EXPECT_EQ(island.Jobs(), 0);
    EXPECT_EQ(island.Happiness(), 20);
    EXPECT_EQ(game.GlobalPopulation(), 0);
    EXPECT_EQ(game.GlobalHousing(), 0);
    EXPECT_EQ(game.GlobalEmployees(), 0);
    EXPECT_EQ(game.GlobalJobs(), 0);
    // The total follows the island down by 30, from 50 to the base of 20.
    EXPECT_EQ(game.GlobalHappiness(), 20);
}

}  // namespace
}  // namespace kor::testing
