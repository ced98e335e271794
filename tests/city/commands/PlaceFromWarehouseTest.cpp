// Taking a building from the warehouse and placing it: the query's answers (a stored one fits with
// every crane busy, a new one needs a crane or its hire, what is missing for the hire, the fit
// test's reasons, no such entry) change nothing; an executed placement agrees with the balance, the
// grid, the warehouse, the statistics and the save; and a save taken at any moment of it holds the
// building in the warehouse or on the grid, exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityTestSupport.h"
#include "city/CityWarehouseSupport.h"
#include "city/commands/PlaceFromWarehouse.h"
#include "economy/state/GameState.h"
#include "foundation/storage/StorageWriter.h"

namespace kor::testing {
namespace {

// Runs PlaceFromWarehouse against a small city whose warehouse is two plain lists that the tests
// fill and edit directly. Placement builds a command, which a test then either queries, comparing
// the encoded storage tree before and after, or executes, checking what reached the grid, balance,
// statistics, crane jobs and saved text. An executed placement takes its entry out of the list, so
// later indices count from the shortened list. Direct edits of the lists are followed by Write,
// which keeps the saved text in step with them.
Currencies C(const char* text) { return Currencies::Parse(text); }

// Entries are addressed by an index together with the newBuilding flag, which picks the list:
// index 1 is the tower among the new entries but names nothing among the stored ones, which hold a
// single house.
class PlaceFromWarehouseTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        // The obstacle for the occupied case. A house covers cells below its anchor on both axes
        // (anchored at {5, 5} it also holds {4, 4}), so one anchored at {5, 3} runs into this
        // pine.
        Add("pine", {5, 2});
        // Stored: a house at level 3 built with cash. New: a house and a tower from rewards.
        _warehouse.stored.push_back({&Building("house"), 3, true});
        _warehouse.fresh.push_back({&Building("house"), 0, false});
        _warehouse.fresh.push_back({&Building("tower"), 0, false});
        _warehouse.Write();
    }
    // Encodes the whole storage root, so comparing two results catches a change under any key, not
    // just under those a test looks up.
    std::vector<std::uint8_t> Tree() const {
        return StorageWriter::Encode(StorageValue(StorageController::GameRoot().InternalDictionary()));
    }
    // Builds the command without running it. With hireGold at 0 the request carries no crane hire,
    // so a new building short of cranes is refused instead of priced. Services whose gameState is
    // null count as not given and are replaced by the fixture's, so custom ones should start from
    // Services().
    PlaceFromWarehouse Placement(std::int32_t index, bool newBuilding, GridIndex at, bool mirrored = false,
                                 int hireGold = 0, CommandServices services = {}) {
        PlaceFromWarehouse::Request request;
        request.index = index;
        request.newBuilding = newBuilding;
        request.anchor = at;
        request.mirrored = mirrored;
        if (hireGold > 0) request.craneHire = Currency::GoldCurrency(Decimal(hireGold));
        return PlaceFromWarehouse(*_grid, _warehouse, services.gameState != nullptr ? services : Services(), request);
    }

    ListedWarehouse _warehouse;
};

TEST_F(PlaceFromWarehouseTest, QueryTable) {
    struct Case {
        const char* name;
        std::int32_t index;
        bool newBuilding;
        GridIndex at;
        bool mirrored;
        std::int32_t cranesInUse;  // of 5
        int hireGold;
        const char* money;
        CommandReason reason;
        const char* price;
        const char* missing;
    };
    // The rows share one warehouse, and index 0 stays valid throughout because a query takes
    // nothing out. With 4 of 5 cranes in use one is still free, yet the new house is refused: it
    // needs more than one. A hire of 2 gold against a balance of 1 gives a price of 2 and 1
    // missing.
    const std::vector<Case> cases{
        {"stored, fits", 0, false, {5, 5}, false, 0, 0, "Cash,0", CommandReason::Allowed, "", ""},
        {"stored, every crane busy", 0, false, {5, 5}, false, 5, 0, "Cash,0", CommandReason::Allowed, "", ""},
        {"new, fits", 0, true, {5, 5}, true, 0, 0, "Cash,0", CommandReason::Allowed, "", ""},
        {"new, crane limit", 0, true, {5, 5}, false, 4, 0, "Gold,10", CommandReason::NoCraneAvailable, "", ""},
        {"new, crane hired", 0, true, {5, 5}, false, 4, 1, "Gold,10", CommandReason::Allowed, "Gold,1", ""},
        {"new, crane hired without gold", 0, true, {5, 5}, false, 4, 2, "Gold,1", CommandReason::NotEnoughCurrency,
         "Gold,2", "Gold,1"},
        {"does not fit", 0, false, {5, 3}, false, 0, 0, "Cash,0", CommandReason::Occupied, "", ""},
        {"out of bounds", 0, false, {0, 5}, false, 0, 0, "Cash,0", CommandReason::OutOfBounds, "", ""},
        {"locked cell", 0, false, {3, 8}, false, 0, 0, "Cash,0", CommandReason::LockedCell, "", ""},
        {"wrong surface", 0, false, {1, 5}, false, 0, 0, "Cash,0", CommandReason::WrongSurface, "", ""},
        {"not mirrorable", 1, true, {8, 8}, true, 0, 0, "Cash,0", CommandReason::NotMirrorable, "", ""},
        {"no such entry", 1, false, {5, 5}, false, 0, 0, "Cash,0", CommandReason::NotFound, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMoney(c.money);
        _cranes.used = c.cranesInUse;
        // Taken after the money and cranes are set, so only the query itself can make the two
        // trees differ.
        const std::vector<std::uint8_t> before = Tree();
        const CommandAnswer answer = Placement(c.index, c.newBuilding, c.at, c.mirrored, c.hireGold).Query();
        EXPECT_EQ(answer.reason, c.reason) << ToString(answer.reason);
        EXPECT_EQ(answer.price, C(c.price));
        EXPECT_EQ(answer.missing, C(c.missing));
        EXPECT_EQ(Tree(), before);
    }
    EXPECT_EQ(_saves, 0);
    EXPECT_TRUE(_cranes.jobs.empty());
}

TEST_F(PlaceFromWarehouseTest, AnExecutedPlacementAgreesWithTheBalanceTheGridTheWarehouseTheStatisticsAndTheSave) {
    SetMoney("Cash,100,Gold,10");
    int announced = 0;
    _grid->TileAddedEvent += [&announced](const TileRecord&) { ++announced; };
    std::vector<CurrenciesSpentReason> reasons;
    State().CurrenciesSpentEvent += [&reasons](const Currencies&, CurrenciesSpentReason reason) { reasons.push_back(reason); };
    const double now = _timing->GameTime();

    // The stored house comes back finished, at its level, for nothing, with every crane busy.
    _cranes.used = 5;
    PlaceFromWarehouse stored = Placement(0, false, {5, 5}, true);
    ASSERT_EQ(stored.Execute().reason, CommandReason::Allowed);
    ASSERT_NE(stored.Placed(), nullptr);
    // This reference is read again after the tower is placed, so the record must keep its address
    // while the grid grows.
    const TileRecord& back = *stored.Placed();
    // Looks up a cell other than the anchor, which shows that the whole footprint was registered.
    EXPECT_EQ(_grid->RecordAt({4, 4}), &back);
    EXPECT_EQ(back.State(), BuildingState::Normal);
    EXPECT_EQ(back.Level(), 3);
    EXPECT_TRUE(back.WasBuiltWithCash());
    EXPECT_TRUE(back.Mirrored());
    EXPECT_FALSE(back.ConstructionTimer());
    EXPECT_TRUE(_warehouse.stored.empty());
    EXPECT_EQ(ListedWarehouse::Saved("stored"), "");
    EXPECT_EQ(Money(), C("Cash,100,Gold,10"));
    EXPECT_TRUE(reasons.empty());
    EXPECT_TRUE(_cranes.jobs.empty());

    // The new tower hires a crane: the hire is the price, paid as one.
    _cranes.used = 5;
    // Drops the new house so that the tower moves from index 1 to index 0, the index requested
    // below.
    _warehouse.fresh.erase(_warehouse.fresh.begin());
    _warehouse.Write();
    PlaceFromWarehouse tower = Placement(0, true, {8, 8}, false, 1);
    ASSERT_EQ(tower.Execute().reason, CommandReason::Allowed);
    const TileRecord& built = *tower.Placed();
    EXPECT_EQ(built.State(), BuildingState::Constructing);
    EXPECT_EQ(built.Level(), 0);
    EXPECT_FALSE(built.WasBuiltWithCash());
    ASSERT_TRUE(built.ConstructionTimer());
    EXPECT_NEAR(built.ConstructionTimer()->endTime - now, 60, 0.01);
    // One job after two placements: the stored house took none, so the only job belongs to the
    // tower.
    ASSERT_EQ(_cranes.jobs.size(), 1u);
    EXPECT_EQ(_cranes.jobs[0].identifier, built.UniqueIdentifier());
    // The tower itself is free. Only the hire is paid, 10 - 1 = 9 gold, and so CraneHire is the
    // only reason recorded.
    EXPECT_EQ(Money(), C("Cash,100,Gold,9"));
    EXPECT_EQ(reasons, std::vector<CurrenciesSpentReason>{CurrenciesSpentReason::CraneHire});
    EXPECT_TRUE(_warehouse.fresh.empty());
    EXPECT_EQ(ListedWarehouse::Saved("new"), "");

    EXPECT_EQ(announced, 2);
    EXPECT_EQ(_warehouse.taken, 2);
    EXPECT_EQ(_saves, 2);
    // The statistics: both buildings count, only the new one as newly built.
    EXPECT_EQ(Stats().NumberOfBuildings(), 2);
    EXPECT_EQ(Stats().NumberOf("house"), 1);
    EXPECT_EQ(Stats().CashCount("house"), 1);
    EXPECT_EQ(Stats().NumberOfResidentialBuildingsBuilt(), 1);
    // The save: a new model read from the tree holds both as they were placed.
    std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
    // Three records: the house, the tower and the pine from SetUp, which the building statistics
    // above leave out.
    EXPECT_EQ(again->Load(Lookup()), 3u);
    for (const TileRecord* original : {&back, &built}) {
        SCOPED_TRACE(original->PrefabName());
        const TileRecord* read = again->Find(original->UniqueIdentifier());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Anchor(), original->Anchor());
        EXPECT_EQ(read->Mirrored(), original->Mirrored());
        EXPECT_EQ(read->State(), original->State());
        EXPECT_EQ(read->Level(), original->Level());
        EXPECT_EQ(read->WasBuiltWithCash(), original->WasBuiltWithCash());
    }
    // Taken once: the entry is gone.
    EXPECT_EQ(Placement(0, false, {10, 5}).Execute().reason, CommandReason::NotFound);
}

TEST_F(PlaceFromWarehouseTest, ASaveAtAnyMomentHoldsTheBuildingInTheWarehouseOrOnTheGridOnce) {
    SetMoney("Gold,10");
    // With every crane busy the new house needs the hire, so the execution includes a payment
    // whose listeners can take a save.
    _cranes.used = 5;
    std::vector<std::string> saves;
    // Serialize has to come first: it writes the game state into the tree, and without it the
    // saved text could show an older balance than the one in memory.
    auto save = [&saves, this] {
        State().Serialize();
        saves.push_back(StorageController::StorageToString(StorageController::GameRoot()));
    };
    State().CurrenciesSpentEvent += [&save](const Currencies&, CurrenciesSpentReason) { save(); };
    State().BalanceChangedEvent += [&save](const Currencies&, const Currencies&, const FlyingCurrenciesData&) { save(); };
    Stats().AnyValueChangedEvent += save;
    _grid->TileAddedEvent += [&save](const TileRecord&) { save(); };
    CommandServices services = Services();
    // Replaces the fixture's save handler, so the save the command asks for is recorded alongside
    // those taken in the listeners.
    services.requestSave = save;
    ASSERT_TRUE(Placement(0, true, {5, 5}, false, 1, services).Execute().Allowed());
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GE(saves.size(), 4u);
    for (std::size_t i = 0; i < saves.size(); ++i) {
        SCOPED_TRACE("save " + std::to_string(i));
        const StorageDictionary root = StorageController::StringToStorage(saves[i]);
        const bool onGrid = root.GetStorageDict("Island01").GetStorageDict("IsometricGrid").Contains("(5,5)");
        const std::string waiting = root.GetStorageDict("Warehouse").Get<std::string>("new", "").value_or("");
        const StorageDictionary state = root.GetStorageDict("GameState");
        // The balance is saved in two parts, earned and gifted, and only their sum can be compared
        // with the gold expected.
        const Currencies balance = Currencies(state.GetStorageDict(GameState::EarnedBalanceKey)) +
                                   Currencies(state.GetStorageDict(GameState::GiftedBalanceKey));
        EXPECT_TRUE(onGrid);
        // Only the tower entry may remain. A house still listed here while its cell is on the grid
        // would exist twice after loading.
        EXPECT_EQ(waiting, "tower,0,0;") << "the house left the warehouse as it reached the grid";
        // Follows onGrid instead of assuming it, so even if the check above fails, this one still
        // tells whether payment and building agree: 9 gold with the house placed, 10 without.
        EXPECT_EQ(balance.GetValue("Gold"), Decimal(onGrid ? 9 : 10));
    }
}

}  // namespace
}  // namespace kor::testing
