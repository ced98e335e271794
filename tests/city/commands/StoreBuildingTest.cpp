// Storing a placed building in the warehouse: the query's answers (stored, warehouse full, under
// construction, coming down, not movable, not there) change nothing; an executed store agrees with
// the grid, the warehouse, the statistics and the save; and a save taken at any moment of it holds
// the building on the grid or in the warehouse, exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityTestSupport.h"
#include "city/CityWarehouseSupport.h"
#include "city/commands/StoreBuilding.h"
#include "economy/state/GameState.h"
#include "foundation/storage/StorageWriter.h"

namespace kor::testing {
namespace {

class StoreBuildingTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        SetMoney("Cash,2000,Gold,20");
        _house = Place("house", {5, 5}, "Cash,500");
        _hall = Place("hall", {10, 2}, "Cash,100");
        _road = Add("Road", {9, 6})->UniqueIdentifier();
        _saves = 0;
    }
    std::string Place(const char* name, GridIndex at, const char* cost) {
        PlaceNewBuilding placement = Placement(name, at, cost);
        EXPECT_TRUE(placement.Execute().Allowed());
        return placement.Placed()->UniqueIdentifier();
    }
    void SetState(const std::string& identifier, BuildingState state, std::int32_t level = 0) {
        const StorageDictionary& storage = _grid->Find(identifier)->Storage();
        storage.Set(TileRecord::StateKey, static_cast<std::int32_t>(state));
        storage.Set(TileRecord::LevelKey, level);
    }
    std::vector<std::uint8_t> Tree() const {
        return StorageWriter::Encode(StorageValue(StorageController::GameRoot().InternalDictionary()));
    }
    StoreBuilding Store(const std::string& identifier) { return StoreBuilding(*_grid, _warehouse, Services(), identifier); }

    ListedWarehouse _warehouse;
    std::string _house, _hall, _road;
};

TEST_F(StoreBuildingTest, QueryTable) {
    struct Case {
        const char* name;
        std::string building;
        BuildingState state;
        std::int32_t slots;
        CommandReason reason;
    };
    const std::vector<Case> cases{
        {"stored", _house, BuildingState::Normal, 2, CommandReason::Allowed},
        {"the last vacant slot", _house, BuildingState::Normal, 1, CommandReason::Allowed},
        {"warehouse full", _house, BuildingState::Normal, 0, CommandReason::WarehouseFull},
        {"under construction", _house, BuildingState::Constructing, 2, CommandReason::Busy},
        {"waiting for its opening", _house, BuildingState::WaitingForConstructionFinish, 2, CommandReason::Busy},
        {"coming down", _house, BuildingState::Demolishing, 2, CommandReason::Busy},
        {"not movable", _hall, BuildingState::Normal, 2, CommandReason::NotMovable},
        {"a road is no building", _road, BuildingState::Normal, 2, CommandReason::NotFound},
        {"not there", "no-such-tile", BuildingState::Normal, 2, CommandReason::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (_grid->Find(c.building) != nullptr && _grid->Find(c.building)->BuildingProperties() != nullptr)
            SetState(c.building, c.state);
        _warehouse.slots = c.slots;
        const std::vector<std::uint8_t> before = Tree();
        const CommandAnswer answer = Store(c.building).Query();
        EXPECT_EQ(answer.reason, c.reason) << ToString(answer.reason);
        EXPECT_TRUE(answer.price.IsEmpty());
        EXPECT_EQ(Tree(), before);
    }
    EXPECT_EQ(_saves, 0);
    EXPECT_TRUE(_warehouse.stored.empty());
}

TEST_F(StoreBuildingTest, AnExecutedStoreAgreesWithTheGridTheWarehouseTheStatisticsAndTheSave) {
    SetState(_house, BuildingState::Normal, 3);
    std::vector<std::string> removed;
    _grid->TileRemovedEvent += [&removed](const TileRecord& record) {
        // The record that went is still there to read.
        removed.push_back(record.UniqueIdentifier() + "@" + record.Anchor().ToString());
    };
    const Currencies money = Money();
    ASSERT_EQ(Stats().NumberOf("house"), 1);
    const std::int32_t buildings = Stats().NumberOfBuildings();

    EXPECT_EQ(Store(_house).Execute().reason, CommandReason::Allowed);
    EXPECT_EQ(removed, std::vector<std::string>{_house + "@(5,5)"});
    EXPECT_EQ(_warehouse.kept, 1);
    EXPECT_EQ(_saves, 1);
    EXPECT_EQ(Money(), money);
    // The grid and its save.
    EXPECT_EQ(_grid->Find(_house), nullptr);
    EXPECT_EQ(_grid->RecordAt({4, 4}), nullptr);
    EXPECT_FALSE(GridStorage().Contains("(5,5)"));
    // The warehouse and its save.
    ASSERT_EQ(_warehouse.stored.size(), 1u);
    EXPECT_EQ(_warehouse.stored[0].level, 3);
    EXPECT_TRUE(_warehouse.stored[0].cash);
    EXPECT_EQ(ListedWarehouse::Saved("stored"), "house,3,1;");
    // The statistics.
    EXPECT_EQ(Stats().NumberOf("house"), 0);
    EXPECT_EQ(Stats().CashCount("house"), 0);
    EXPECT_EQ(Stats().NumberOfBuildings(), buildings - 1);
    // Stored once: it is gone from the grid.
    EXPECT_EQ(Store(_house).Execute().reason, CommandReason::NotFound);
    std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
    again->Load(Lookup());
    EXPECT_EQ(again->Find(_house), nullptr);
    EXPECT_NE(again->Find(_hall), nullptr);
}

// A save happens only where outside code runs: in a listener of the statistics, of the grid's or
// the warehouse's announcement, or in the save the command asks for. Each must hold the building on
// the grid or in the warehouse, never both and never neither.
TEST_F(StoreBuildingTest, ASaveAtAnyMomentHoldsTheBuildingOnTheGridOrInTheWarehouseOnce) {
    SetState(_house, BuildingState::Normal, 2);
    std::vector<std::string> saves;
    auto save = [&saves] { saves.push_back(StorageController::StorageToString(StorageController::GameRoot())); };
    Stats().AnyValueChangedEvent += save;
    _grid->TileRemovedEvent += [&save](const TileRecord&) { save(); };
    CommandServices services = Services();
    services.requestSave = save;
    ASSERT_TRUE(StoreBuilding(*_grid, _warehouse, services, _house).Execute().Allowed());
    ASSERT_GE(saves.size(), 3u);
    for (std::size_t i = 0; i < saves.size(); ++i) {
        SCOPED_TRACE("save " + std::to_string(i));
        const StorageDictionary root = StorageController::StringToStorage(saves[i]);
        const bool onGrid = root.GetStorageDict("Island01").GetStorageDict("IsometricGrid").Contains("(5,5)");
        const bool stored = root.GetStorageDict("Warehouse").Get<std::string>("stored", "").value_or("") == "house,2,1;";
        EXPECT_FALSE(onGrid);
        EXPECT_TRUE(stored);
    }
}

}  // namespace
}  // namespace kor::testing
