// The placement of a new building bought in the shop: its query's answers (the fit test's reasons,
// the cranes, the price with a hired crane, what is missing, an offer taken instead) and that a query
// changes nothing; an executed placement agrees with the balance, the grid, the statistics and the
// save (read back into a new model and a restarted game); a refused one changes nothing; and a save
// taken at any moment of an execution holds the payment and the building together or neither.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "city/CityTestSupport.h"
#include "economy/state/GameState.h"
#include "foundation/storage/StorageWriter.h"

namespace kor::testing {
namespace {

Currencies C(const char* text) { return Currencies::Parse(text); }

class PlaceNewBuildingTest : public CityTest {
protected:
    std::vector<std::uint8_t> Tree() const {
        return StorageWriter::Encode(StorageValue(StorageController::GameRoot().InternalDictionary()));
    }
};

TEST_F(PlaceNewBuildingTest, QueryTable) {
    Add("pine", {5, 2});
    struct Case {
        const char* name;
        const char* building;
        GridIndex at;
        bool mirrored;
        const char* cost;
        bool instant;
        const char* money;
        std::int32_t cranesInUse;  // of 5
        int hireGold;
        std::optional<Currencies> payment;
        CommandReason reason;
        const char* price;
        const char* missing;
    };
    const std::vector<Case> cases{
        {"fits", "house", {5, 5}, false, "Cash,500", false, "Cash,1000,Gold,10", 0, 0, {}, CommandReason::Allowed,
         "Cash,500", ""},
        {"out of bounds", "house", {0, 5}, false, "Cash,500", false, "Cash,1000", 0, 0, {}, CommandReason::OutOfBounds,
         "", ""},
        {"occupied", "house", {5, 3}, false, "Cash,500", false, "Cash,1000", 0, 0, {}, CommandReason::Occupied, "", ""},
        {"locked cell", "house", {3, 8}, false, "Cash,500", false, "Cash,1000", 0, 0, {}, CommandReason::LockedCell, "",
         ""},
        {"wrong surface", "house", {1, 5}, false, "Cash,500", false, "Cash,1000", 0, 0, {}, CommandReason::WrongSurface,
         "", ""},
        {"not mirrorable", "tower", {5, 5}, true, "Gold,5", false, "Gold,10", 0, 0, {}, CommandReason::NotMirrorable, "",
         ""},
        {"not enough cash", "house", {5, 5}, false, "Cash,500", false, "Cash,200,Gold,10", 0, 0, {},
         CommandReason::NotEnoughCurrency, "Cash,500", "Cash,300"},
        {"not enough gold", "tower", {5, 5}, false, "Gold,5", false, "Cash,1000,Gold,2", 0, 0, {},
         CommandReason::NotEnoughCurrency, "Gold,5", "Gold,3"},
        {"crane limit", "house", {5, 5}, false, "Cash,500", false, "Cash,1000,Gold,10", 4, 0, {},
         CommandReason::NoCraneAvailable, "Cash,500", ""},
        {"crane limit, hired with gold", "house", {5, 5}, false, "Cash,500", false, "Cash,1000,Gold,10", 4, 1, {},
         CommandReason::Allowed, "Cash,500,Gold,1", ""},
        {"crane limit, hired without gold", "house", {5, 5}, false, "Cash,500", false, "Cash,1000", 4, 1, {},
         CommandReason::NotEnoughCurrency, "Cash,500,Gold,1", "Gold,1"},
        {"crane limit, built at once", "house", {5, 5}, false, "Gold,4", true, "Gold,10", 5, 0, {},
         CommandReason::Allowed, "Gold,4", ""},
        {"an offer taken instead", "house", {5, 5}, false, "Cash,500", false, "Cash,200,Gold,10", 0, 0,
         C("Cash,200,Gold,3"), CommandReason::Allowed, "Cash,200,Gold,3", ""},
        {"an offer no longer covered", "house", {5, 5}, false, "Cash,500", false, "Cash,100,Gold,10", 0, 0,
         C("Cash,200,Gold,3"), CommandReason::NotEnoughCurrency, "Cash,200,Gold,3", "Cash,100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMoney(c.money);
        _cranes.used = c.cranesInUse;
        const std::vector<std::uint8_t> before = Tree();
        const Currencies spent = State().CurrenciesSpent();
        PlaceNewBuilding::Request request;
        request.properties = &Building(c.building);
        request.anchor = c.at;
        request.mirrored = c.mirrored;
        request.cost = Currency::Parse(c.cost);
        request.instant = c.instant;
        if (c.hireGold > 0) request.craneHire = Currency::GoldCurrency(Decimal(c.hireGold));
        request.payment = c.payment;
        const CommandAnswer answer = PlaceNewBuilding(*_grid, Services(), request).Query();
        EXPECT_EQ(answer.reason, c.reason) << ToString(answer.reason);
        EXPECT_EQ(answer.Allowed(), c.reason == CommandReason::Allowed);
        EXPECT_EQ(answer.price, C(c.price));
        EXPECT_EQ(answer.missing, C(c.missing));
        // Asking changes nothing.
        EXPECT_EQ(Tree(), before);
        EXPECT_EQ(State().CurrenciesSpent(), spent);
        EXPECT_EQ(_grid->Placed().size(), 1u);
        EXPECT_TRUE(_cranes.jobs.empty());
    }
    PlaceNewBuilding::Request nothing;
    EXPECT_EQ(PlaceNewBuilding(*_grid, Services(), nothing).Query().reason, CommandReason::NotFound);
    EXPECT_EQ(_saves, 0);
}

TEST_F(PlaceNewBuildingTest, AnExecutedPlacementAgreesWithTheBalanceTheGridTheStatisticsAndTheSave) {
    Add("Road", {6, 5});
    int announced = 0;
    _grid->TileAddedEvent += [&announced](const TileRecord&) { ++announced; };
    std::vector<CurrenciesSpentReason> reasons;
    State().CurrenciesSpentEvent += [&reasons](const Currencies&, CurrenciesSpentReason reason) { reasons.push_back(reason); };
    const double now = _timing->GameTime();

    PlaceNewBuilding house = Placement("house", {5, 5}, "Cash,500");
    EXPECT_EQ(house.Execute().reason, CommandReason::Allowed);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(_saves, 1);
    PlaceNewBuilding tower = Placement("tower", {8, 8}, "Gold,5", true);
    EXPECT_EQ(tower.Execute().reason, CommandReason::Allowed);
    PlaceNewBuilding hut = Placement("hut", {0, 4}, "Cash,100");
    EXPECT_EQ(hut.Execute().reason, CommandReason::Allowed);
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(_saves, 3);

    // The balance and the reasons.
    EXPECT_EQ(Money(), C("Cash,400,Gold,5"));
    EXPECT_EQ(reasons, (std::vector<CurrenciesSpentReason>{CurrenciesSpentReason::CashBuilding,
                                                           CurrenciesSpentReason::GoldBuildingInstant,
                                                           CurrenciesSpentReason::CashBuilding}));
    // The grid: each record in the state the building classes start from.
    ASSERT_EQ(house.Placed(), _grid->RecordAt({4, 4}));
    const TileRecord& built = *house.Placed();
    EXPECT_EQ(built.State(), BuildingState::Constructing);
    EXPECT_EQ(built.Level(), 0);
    EXPECT_TRUE(built.WasBuiltWithCash());
    EXPECT_TRUE(built.HasRoad());  // the road beside it
    ASSERT_TRUE(built.ConstructionTimer());
    EXPECT_NEAR(built.ConstructionTimer()->endTime - now, 60, 0.01);
    EXPECT_FALSE(built.ConstructionTimer()->speedupped);
    ASSERT_EQ(_cranes.jobs.size(), 1u);  // the instant tower and the hut without a timer hold none
    EXPECT_EQ(_cranes.jobs[0].identifier, built.UniqueIdentifier());
    EXPECT_EQ(_cranes.jobs[0].cranes, 2);
    EXPECT_DOUBLE_EQ(_cranes.jobs[0].finishTime, built.ConstructionTimer()->endTime);
    ASSERT_NE(tower.Placed(), nullptr);
    ASSERT_TRUE(tower.Placed()->ConstructionTimer());
    EXPECT_TRUE(tower.Placed()->ConstructionTimer()->speedupped);
    EXPECT_FALSE(tower.Placed()->WasBuiltWithCash());
    EXPECT_FALSE(tower.Placed()->HasRoad());
    ASSERT_NE(hut.Placed(), nullptr);
    EXPECT_FALSE(hut.Placed()->ConstructionTimer());
    // The statistics.
    EXPECT_EQ(Stats().NumberOf("house"), 1);
    EXPECT_EQ(Stats().CashCount("house"), 1);
    EXPECT_EQ(Stats().CashCount("tower"), 0);
    EXPECT_EQ(Stats().NumberOfBuildings(), 3);
    EXPECT_EQ(Stats().NumberOfResidentialBuildingsBuilt(), 3);
    EXPECT_EQ(Stats().NumberOfBuildingsBuiltOnGrass(), 2);
    EXPECT_EQ(Stats().GlobalBuildingsBuiltWithGold(), 1);

    // The save: a new model read from the tree holds the same records, and a game started on it the
    // same balance.
    std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
    EXPECT_EQ(again->Load(Lookup()), 4u);
    for (const PlaceNewBuilding* placed : {&house, &tower, &hut}) {
        const TileRecord& original = *placed->Placed();
        SCOPED_TRACE(original.PrefabName());
        const TileRecord* read = again->Find(original.UniqueIdentifier());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Anchor(), original.Anchor());
        EXPECT_EQ(read->PrefabName(), original.PrefabName());
        EXPECT_EQ(read->State(), original.State());
        EXPECT_EQ(read->WasBuiltWithCash(), original.WasBuiltWithCash());
        EXPECT_EQ(read->HasRoad(), original.HasRoad());
        EXPECT_EQ(read->ConstructionTimer().has_value(), original.ConstructionTimer().has_value());
    }
    // The next start: the game state written into the tree as a save does, then read from it.
    State().Serialize();
    StartGame();
    EXPECT_EQ(Money(), C("Cash,400,Gold,5"));
    EXPECT_EQ(Stats().NumberOfBuildings(), 3);
    EXPECT_EQ(State().CurrenciesSpent(), C("Cash,600,Gold,5"));
}

TEST_F(PlaceNewBuildingTest, ARefusedExecuteChangesNothing) {
    SetMoney("Cash,200");
    int announced = 0;
    _grid->TileAddedEvent += [&announced](const TileRecord&) { ++announced; };
    const std::vector<std::uint8_t> before = Tree();
    const CommandAnswer answer = Placement("house", {5, 5}, "Cash,500").Execute();
    EXPECT_EQ(answer.reason, CommandReason::NotEnoughCurrency);
    EXPECT_EQ(answer.missing, C("Cash,300"));
    EXPECT_EQ(Tree(), before);
    EXPECT_TRUE(_grid->Placed().empty());
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(_saves, 0);
    EXPECT_EQ(Money(), C("Cash,200"));
}

// A save can only happen where outside code runs: in a listener of the payment, of the statistics,
// of the announcement, or in the save the command asks for. Each takes a save there (the game state
// written into the tree first, as a save does) and each must hold the paid building with its
// payment, or neither.
TEST_F(PlaceNewBuildingTest, ASaveAtAnyMomentHoldsThePaymentAndTheBuildingOrNeither) {
    std::vector<std::string> saves;
    auto save = [&saves, this] {
        State().Serialize();
        saves.push_back(StorageController::StorageToString(StorageController::GameRoot()));
    };
    State().AnyValueChangedEvent += save;
    State().CurrenciesSpentEvent += [&save](const Currencies&, CurrenciesSpentReason) { save(); };
    State().BalanceChangedEvent += [&save](const Currencies&, const Currencies&, const FlyingCurrenciesData&) { save(); };
    Stats().AnyValueChangedEvent += save;
    _grid->TileAddedEvent += [&save](const TileRecord&) { save(); };
    CommandServices services = Services();
    services.requestSave = save;
    PlaceNewBuilding::Request request;
    request.properties = &Building("house");
    request.anchor = {5, 5};
    request.cost = Currency::CashCurrency(Decimal(500));
    ASSERT_TRUE(PlaceNewBuilding(*_grid, services, request).Execute().Allowed());

    ASSERT_GE(saves.size(), 4u);
    for (std::size_t i = 0; i < saves.size(); ++i) {
        SCOPED_TRACE("save " + std::to_string(i));
        const StorageDictionary root = StorageController::StringToStorage(saves[i]);
        const StorageDictionary state = root.GetStorageDict("GameState");
        const Currencies balance = Currencies(state.GetStorageDict(GameState::EarnedBalanceKey)) +
                                   Currencies(state.GetStorageDict(GameState::GiftedBalanceKey));
        const bool placed = root.GetStorageDict("Island01").GetStorageDict("IsometricGrid").Contains("(5,5)");
        EXPECT_TRUE(placed) << "the command saves only once the building is written";
        EXPECT_EQ(balance.GetValue("Cash"), Decimal(placed ? 500 : 1000));
    }
}

}  // namespace
}  // namespace kor::testing
