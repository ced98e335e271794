// The upgrade of a building by one level: its query's answers (busy, last level, the cranes, the
// timed and the instant price, what is missing, an offer taken instead, an activation) and that
// asking changes nothing; executed upgrades agree with the balance, the record, the cranes, the
// statistics and the save read back; an offer chosen in the more-cash-or-gold popup that comes back
// once the building may no longer be upgraded is refused by the query and pays nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "city/CityTestSupport.h"
#include "city/commands/ConvertCurrency.h"
#include "city/commands/UpgradeBuilding.h"
#include "city/tiles/TileRecord.h"
#include "economy/state/GameState.h"
#include "economy/state/UpspeedableProcess.h"
#include "foundation/storage/StorageWriter.h"

namespace kor::testing {
namespace {

Currencies C(const char* text) { return Currencies::Parse(text); }

class UpgradeBuildingTest : public CityTest {
protected:
    std::vector<std::uint8_t> Tree() const {
        return StorageWriter::Encode(StorageValue(StorageController::GameRoot().InternalDictionary()));
    }
    // A building of the kind on the grid, living in the state at the level.
    const TileRecord& Building(std::string_view name, GridIndex at, std::int32_t level = 0,
                               BuildingState state = BuildingState::Normal) {
        const TileRecord* record = Add(name, at);
        EXPECT_NE(record, nullptr);
        record->Storage().Set(TileRecord::StateKey, static_cast<std::int32_t>(state));
        record->Storage().Set(TileRecord::LevelKey, level);
        return *record;
    }
    UpgradeBuilding Upgrade(const TileRecord& record, bool instant, const char* cost,
                            std::optional<Currencies> payment = std::nullopt, int hireGold = 0) {
        UpgradeBuilding::Request request;
        request.instant = instant;
        request.cost = Currency::Parse(cost);
        if (hireGold > 0) request.craneHire = Currency::GoldCurrency(Decimal(hireGold));
        request.payment = std::move(payment);
        return UpgradeBuilding(BuildingTarget::Of(record, [this](const TileChange& change) { _changes.push_back(change); }),
                               Services(), request);
    }
    // A running process of the kind, stored under the key.
    void StoreProcess(const TileRecord& record, std::string_view key) {
        const UpspeedableProcess process(*_timing, GameMultipliers(), State(), 100, CurrenciesSpentReason::SpeedupUpgrade);
        record.Storage().Set(key, process.Serialize());
    }

    std::vector<TileChange> _changes;
};

TEST_F(UpgradeBuildingTest, QueryTable) {
    enum class Running { None, Upgrade, Conversion };
    struct Case {
        const char* name;
        const char* building;
        std::int32_t level;
        BuildingState state;
        Running running;
        bool instant;
        const char* cost;
        const char* money;
        std::int32_t cranesInUse;  // of 5
        int hireGold;
        std::optional<Currencies> payment;
        CommandReason reason;
        const char* price;
        const char* missing;
    };
    const BuildingState normal = BuildingState::Normal;
    const std::vector<Case> cases{
        {"timed", "villa", 0, normal, Running::None, false, "Cash,200", "Cash,1000,Gold,10", 0, 0, {},
         CommandReason::Allowed, "Cash,200", ""},
        {"instant", "villa", 1, normal, Running::None, true, "Gold,4", "Cash,1000,Gold,10", 0, 0, {},
         CommandReason::Allowed, "Gold,4", ""},
        {"not enough cash", "villa", 0, normal, Running::None, false, "Cash,200", "Cash,150,Gold,10", 0, 0, {},
         CommandReason::NotEnoughCurrency, "Cash,200", "Cash,50"},
        {"not enough gold", "villa", 0, normal, Running::None, true, "Gold,3", "Cash,1000,Gold,1", 0, 0, {},
         CommandReason::NotEnoughCurrency, "Gold,3", "Gold,2"},
        {"last level", "villa", 2, normal, Running::None, false, "Cash,300", "Cash,1000,Gold,10", 0, 0, {},
         CommandReason::LastLevel, "", ""},
        {"last level, instant", "villa", 2, normal, Running::None, true, "Gold,4", "Cash,1000,Gold,10", 0, 0, {},
         CommandReason::LastLevel, "", ""},
        {"an upgrade runs", "villa", 0, normal, Running::Upgrade, true, "Gold,3", "Cash,1000,Gold,10", 0, 0, {},
         CommandReason::Busy, "", ""},
        {"a conversion runs", "villa", 0, normal, Running::Conversion, false, "Cash,200", "Cash,1000,Gold,10", 0, 0,
         {}, CommandReason::Busy, "", ""},
        {"constructing", "villa", 0, BuildingState::Constructing, Running::None, false, "Cash,200",
         "Cash,1000,Gold,10", 0, 0, {}, CommandReason::Busy, "", ""},
        {"demolishing", "villa", 0, BuildingState::Demolishing, Running::None, true, "Gold,3", "Cash,1000,Gold,10",
         0, 0, {}, CommandReason::Busy, "", ""},
        {"crane limit", "villa", 0, normal, Running::None, false, "Cash,200", "Cash,1000,Gold,10", 5, 0, {},
         CommandReason::NoCraneAvailable, "Cash,200", ""},
        {"crane limit, hired with gold", "villa", 0, normal, Running::None, false, "Cash,200", "Cash,1000,Gold,10", 5,
         2, {}, CommandReason::Allowed, "Cash,200,Gold,2", ""},
        {"crane limit, hired without gold", "villa", 0, normal, Running::None, false, "Cash,200", "Cash,1000", 5, 2,
         {}, CommandReason::NotEnoughCurrency, "Cash,200,Gold,2", "Gold,2"},
        {"crane limit, instant", "villa", 0, normal, Running::None, true, "Gold,3", "Gold,10", 5, 0, {},
         CommandReason::Allowed, "Gold,3", ""},
        {"an offer taken instead", "villa", 0, normal, Running::None, false, "Cash,200", "Cash,150,Gold,10", 0, 0,
         C("Cash,150,Gold,1"), CommandReason::Allowed, "Cash,150,Gold,1", ""},
        {"an offer no longer covered", "villa", 0, normal, Running::None, false, "Cash,200", "Cash,100,Gold,10", 0, 0,
         C("Cash,150,Gold,1"), CommandReason::NotEnoughCurrency, "Cash,150,Gold,1", "Cash,50"},
        {"an activation", "lodge", 0, normal, Running::None, false, "Cash,50", "Cash,1000", 0, 0, {},
         CommandReason::Allowed, "Cash,50", ""},
        {"an activated building at its last level", "lodge", 1, normal, Running::None, false, "Cash,50", "Cash,1000",
         0, 0, {}, CommandReason::LastLevel, "", ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const TileRecord& record =
            Building(c.building, {1 + static_cast<std::int32_t>(i % 10), 1 + static_cast<std::int32_t>(i / 10)}, c.level,
                     c.state);
        if (c.running == Running::Upgrade) StoreProcess(record, TileRecord::UpgradeProcessKey);
        if (c.running == Running::Conversion) StoreProcess(record, ConvertCurrency::ConversionKey);
        SetMoney(c.money);
        _cranes.used = c.cranesInUse;
        const std::vector<std::uint8_t> before = Tree();
        const CommandAnswer answer = Upgrade(record, c.instant, c.cost, c.payment, c.hireGold).Query();
        EXPECT_EQ(answer.reason, c.reason) << ToString(answer.reason);
        EXPECT_EQ(answer.price, C(c.price));
        EXPECT_EQ(answer.missing, C(c.missing));
        EXPECT_EQ(UpgradeBuilding::Eligibility(BuildingTarget::Of(record)) == CommandReason::Allowed,
                  c.reason != CommandReason::LastLevel && c.reason != CommandReason::Busy);
        // Asking changes nothing.
        EXPECT_EQ(Tree(), before);
        EXPECT_TRUE(_cranes.jobs.empty());
    }
    const BuildingTarget nothing(nullptr, "none", StorageDictionary());
    EXPECT_EQ(UpgradeBuilding(nothing, Services(), {}).Query().reason, CommandReason::NotFound);
    EXPECT_EQ(_saves, 0);
    EXPECT_TRUE(_changes.empty());
}

TEST_F(UpgradeBuildingTest, ExecutedUpgradesAgreeWithTheBalanceTheRecordTheCranesTheStatisticsAndTheSave) {
    Stats().SetIslandId(IslandId::Island01);
    Stats().IslandStatsData().Set("Island01", StorageDictionary());  // the island as its first load leaves it
    SetMoney("Cash,1000,Gold,10");
    std::vector<CurrenciesSpentReason> reasons;
    State().CurrenciesSpentEvent += [&reasons](const Currencies&, CurrenciesSpentReason reason) { reasons.push_back(reason); };
    const TileRecord& villa = Building("villa", {2, 2});
    const TileRecord& lodge = Building("lodge", {4, 2});
    const Decimal experience = State().Balance().GetValue("XP");
    const double now = _timing->GameTime();

    // The timed upgrade: its process in the record, its cranes held, its silver keys earned.
    ASSERT_TRUE(Upgrade(villa, false, "Cash,200").Execute().Allowed());
    EXPECT_EQ(_saves, 1);
    ASSERT_EQ(_changes.size(), 1u);
    EXPECT_EQ(_changes[0].kind, TileChange::Kind::UpgradeStarted);
    ASSERT_EQ(_changes[0].earned.size(), 1u);
    EXPECT_EQ(_changes[0].earned[0].currencies, C("SilverKey,2"));
    const std::optional<TileRecord::Timer> timer = villa.UpgradeTimer();
    ASSERT_TRUE(timer);
    EXPECT_NEAR(timer->endTime - now, 120, 0.01);
    EXPECT_EQ(villa.Level(), 0);  // the level rises when the timer ends
    ASSERT_EQ(_cranes.jobs.size(), 1u);
    EXPECT_EQ(_cranes.jobs[0].identifier, villa.UniqueIdentifier());
    EXPECT_DOUBLE_EQ(_cranes.jobs[0].finishTime, timer->endTime);
    // A second one is refused while the first runs, and takes nothing.
    EXPECT_EQ(Upgrade(villa, true, "Gold,3").Execute().reason, CommandReason::Busy);
    EXPECT_EQ(_saves, 1);

    // The activation gives the construction experience besides.
    ASSERT_TRUE(Upgrade(lodge, false, "Cash,50").Execute().Allowed());
    ASSERT_EQ(_changes.size(), 2u);
    ASSERT_EQ(_changes[1].earned.size(), 1u);
    EXPECT_EQ(_changes[1].earned[0].reason, CurrenciesEarnedReason::BuildingConstruction);
    EXPECT_EQ(State().Balance().GetValue("XP"), experience + Decimal(7));

    // The instant upgrade: the next level at once, its gold keys, counted as an upgrade.
    const TileRecord& second = Building("villa", {6, 2}, 1);
    ASSERT_TRUE(Upgrade(second, true, "Gold,4").Execute().Allowed());
    EXPECT_EQ(second.Level(), 2);
    EXPECT_FALSE(second.UpgradeTimer());
    EXPECT_EQ(_changes.back().kind, TileChange::Kind::Upgraded);
    EXPECT_EQ(_cranes.jobs.size(), 2u);  // the instant one holds none
    EXPECT_EQ(Stats().NumberOfUpgrades(), 1);
    EXPECT_EQ(Stats().TotalNumberOfMaxLevelBuildings(), 1);  // level 2 of 2
    EXPECT_EQ(_saves, 3);

    EXPECT_EQ(reasons, (std::vector<CurrenciesSpentReason>{CurrenciesSpentReason::BuildingUpgrade,
                                                           CurrenciesSpentReason::BuildingUpgrade,
                                                           CurrenciesSpentReason::BuildingUpgradeInstant}));
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(750));
    EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(6));
    EXPECT_EQ(State().Balance().GetValue("SilverKey"), Decimal(2));
    EXPECT_EQ(State().Balance().GetValue("GoldKey"), Decimal(2));

    // The save: a new model read from the tree holds the running timer and the new level, and a game
    // started on it the same balance.
    std::unique_ptr<CityGrid> again = MakeGrid(GridStorage());
    EXPECT_EQ(again->Load(Lookup()), 3u);
    ASSERT_NE(again->Find(villa.UniqueIdentifier()), nullptr);
    ASSERT_TRUE(again->Find(villa.UniqueIdentifier())->UpgradeTimer());
    EXPECT_DOUBLE_EQ(again->Find(villa.UniqueIdentifier())->UpgradeTimer()->endTime, timer->endTime);
    ASSERT_NE(again->Find(second.UniqueIdentifier()), nullptr);
    EXPECT_EQ(again->Find(second.UniqueIdentifier())->Level(), 2);
    RestartGameState();
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(750));
    EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(6));
    EXPECT_EQ(State().CurrenciesSpent(), C("Cash,250,Gold,4"));
}

// The view executes the upgrade again from its query with the offer the player chose, maybe much
// later: by then the building may be coming down, upgrading already or at its last level, and the
// offer is refused and nothing paid (the popup paid nothing either), so no money is lost or made.
TEST_F(UpgradeBuildingTest, AnOfferChosenLateIsRefusedWhenTheUpgradeMayNoLongerBeDone) {
    struct Case {
        const char* name;
        BuildingState state;
        std::int32_t level;
        bool upgrading;
        CommandReason reason;
    };
    const std::vector<Case> cases{
        {"demolished meanwhile", BuildingState::Demolishing, 0, false, CommandReason::Busy},
        {"upgraded meanwhile", BuildingState::Normal, 0, true, CommandReason::Busy},
        {"at its last level meanwhile", BuildingState::Normal, 2, false, CommandReason::LastLevel},
        {"still upgradable", BuildingState::Normal, 0, false, CommandReason::Allowed},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        SetMoney("Cash,100,Gold,0");
        const TileRecord& record = Building("villa", {2 + static_cast<std::int32_t>(i), 4});
        const CommandAnswer refusal = Upgrade(record, false, "Cash,200").Execute();
        ASSERT_EQ(refusal.reason, CommandReason::NotEnoughCurrency);
        ASSERT_EQ(refusal.missing, C("Cash,100"));
        // The world moves on while the popup is open; the player buys gold there.
        record.Storage().Set(TileRecord::StateKey, static_cast<std::int32_t>(c.state));
        record.Storage().Set(TileRecord::LevelKey, c.level);
        if (c.upgrading) StoreProcess(record, TileRecord::UpgradeProcessKey);
        SetMoney("Cash,100,Gold,5");
        const Currencies spent = State().CurrenciesSpent();
        const int saves = _saves;
        const CommandAnswer late = Upgrade(record, false, "Cash,200", C("Cash,100,Gold,2")).Execute();
        EXPECT_EQ(late.reason, c.reason) << ToString(late.reason);
        if (c.reason == CommandReason::Allowed) {
            EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(0));
            EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(3));
            EXPECT_EQ(State().CurrenciesSpent(), spent + C("Cash,100,Gold,2"));
            EXPECT_EQ(_saves, saves + 1);
            EXPECT_TRUE(record.UpgradeTimer());
        } else {
            EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(100));
            EXPECT_EQ(State().Balance().GetValue("Gold"), Decimal(5));
            EXPECT_EQ(State().CurrenciesSpent(), spent);
            EXPECT_EQ(_saves, saves);
        }
    }
}

}  // namespace
}  // namespace kor::testing
